#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Ref.h"
#include "platform/port/GamesService.h"

class SceneObject;

struct sqlite3;

/// A local stand-in for the games service. The profile's "games" section decides the outcome:
///   "gamesAppInstalled": true | false (true), "signIn": "succeeds" | "fails" ("succeeds"),
///   "authCode": "issued" | "empty" | null ("issued": a fresh random code per request; "empty": a
///   present but empty code; null: the service answers with no code), "userName": the signed-in
///   player's name ("Local Player").
/// Codes and id tokens are minted at random and kept in memory only; no profile holds one.
/// Scores live in a SQLite file of their own beside the player's store (or in memory without a
/// file).
/// Answers are queued and delivered by Pump(), once per frame.
class LocalGamesService : public GamesService {
public:
    LocalGamesService();
    ~LocalGamesService() override;

    enum class AuthCodeMode { Issued, Empty, None };

    bool Configure(const nlohmann::json& gamesSection, std::string* error);
    /// Keeps the board in table "leaderboard" of this SQLite file. False with `error` when it fails.
    bool OpenTable(const std::string& sqlitePath, std::string* error);
    /// The board's file in a player's data folder, `games.sqlite`. Not the store's file: the board
    /// is written on the game's thread when a run ends, just as the store's writer writes the
    /// run's haul, and a second writer on the store's file makes that batch fail.
    static std::string BoardFile(const std::string& dataDir);
    void SetWindowed(bool windowed) { windowed_ = windowed; }

    bool IsGamesAppInstalled() const override { return appInstalled_; }
    void Activate() override;
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(std::function<void(bool success, const std::string& message)> done) override;
    std::string LocalUserId() const override;
    std::string LocalUserName() const override;
    void GetAnotherServerAuthCode(bool reAuthenticate,
                                  std::function<void(std::optional<std::string> code)> done) override;
    std::optional<std::string> IdToken() const override;
    void ReportScore(int64_t value, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    void LoadScores(const std::string& leaderboardId,
                    std::function<void(std::vector<Score> scores)> done) override;
    /// Windowed: a window listing the top scores with a close button; headless: a log line.
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    void Pump();
    bool activated() const { return activated_; }
    /// How often the game activated the service, asked for a sign-in and asked for a code.
    int activations() const { return activations_; }
    int authentications() const { return authentications_; }
    int codeRequests() const { return codeRequests_; }
    /// The best stored score per user of a board, best first (the leaderboard screen shows them).
    std::vector<Score> TopScores(const std::string& leaderboardId, int limit) const;
    /// Puts a score straight into the board (tests).
    void SetScore(const std::string& leaderboardId, const std::string& userId, int64_t value);
    int screensShown() const { return screensShown_; }
    /// The windowed leaderboard screen, while it is up.
    SceneObject* screen() const { return screen_.get(); }

private:
    void Post(std::function<void()> fire) { queue_.push_back(std::move(fire)); }
    void BuildScreen(const std::string& leaderboardId);
    void CloseScreen();

    bool appInstalled_ = true;
    bool signInSucceeds_ = true;
    AuthCodeMode authCode_ = AuthCodeMode::Issued;
    std::string userName_ = "Local Player";
    std::string idToken_;  // minted at each successful sign-in
    int activations_ = 0;
    int authentications_ = 0;
    int codeRequests_ = 0;
    bool activated_ = false;
    bool authenticated_ = false;
    bool windowed_ = false;
    int screensShown_ = 0;
    Ref<SceneObject> screen_;  // the windowed leaderboard screen while it is up
    std::deque<std::function<void()>> queue_;
    sqlite3* db_ = nullptr;
    std::map<std::pair<std::string, std::string>, int64_t> memory_;  // board, user -> score
};
