#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Multicast.h"
#include "platform/Script.h"
#include "platform/port/GamesService.h"

class Text;

/// The online distance leaderboard: at launch it checks the games app, activates the games
/// service and signs the player in; it posts every finished run's distance and opens the
/// service's leaderboard screen. A single instance that survives scene loads, spawned from the
/// "Leaderboard" template on first use.
class Leaderboard : public Script {
public:
    /// Listeners of the local player's own score fetched by GetScore().
    static inline Multicast<int32_t> UpdateLocalLeaderboard;

    Text* log = nullptr;        // layout value: on-screen diagnostic label, only appended to
    int32_t lastValuePost = 0;  // last score handed to SendPost on a phone or tablet
    std::string idTable;        // configured leaderboard identifier, set at construction

    Leaderboard();
    ~Leaderboard() override;

    /// The single instance; spawns the "Leaderboard" template when there is none.
    static Leaderboard* instance();

    /// Posts a distance (dropped when not signed in; only logged outside a phone or tablet).
    void SendPost(int32_t value);
    /// Opens the service's leaderboard screen, signing in first when needed.
    void ShowLeaderboard();
    /// Signs the local player in; neither callback runs when already signed in.
    void SignIn(std::function<void()> OnSuccess, std::function<void()> OnFail);
    /// Loads the board and announces the local player's value through UpdateLocalLeaderboard.
    void GetScore();

    /// Creation: a second copy destroys itself; the first registers, is named "Leaderboard" and
    /// survives scene loads.
    void OnCreate() override;
    /// First enable: on a phone or tablet, activate and sign in when the games app is installed.
    void OnFirstEnable() override;
    void OnDestroy() override;

private:
    void ActivateGPG();
    bool IsPlayServicesAvailable();
    void PostScoreLeaderboard();
    void UpdateLocalRecord(const std::vector<GamesService::Score>& score);
    void UpdateLocalRecordList(std::vector<GamesService::Score> score);
    void AfterSignIn(bool success, const std::string& message, std::function<void()> OnSuccess,
                     std::function<void()> OnFail);
    void AfterPosting(bool succes);
    void AppendLog(const std::string& text);

    bool duplicate_ = false;
};
