#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The online games service (sign-in and leaderboards) as the game sees it. Answers arrive on the
/// game's thread, possibly a frame or more after the request.
class GamesService {
public:
    struct Score {
        std::string userId;
        int64_t value = 0;
    };

    virtual ~GamesService() = default;

    /// Whether the service's companion app is installed on the device (Android only).
    virtual bool IsGamesAppInstalled() const = 0;
    /// Requests a server authorisation code (no forced refresh) and an id token, switches on the
    /// service's debug logging and makes it the active games service.
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success, const std::string& message)> done) = 0;
    /// Empty while not signed in.
    virtual std::string LocalUserId() const = 0;
    /// The signed-in player's display name; empty while not signed in.
    virtual std::string LocalUserName() const = 0;
    /// Asks for another server authorisation code for the game's back-end. With `reAuthenticate`
    /// the service confirms the player's sign-in again before issuing it. `done` gets the code, or
    /// none when the service gives none (not signed in, not active, refused). The code is a
    /// credential: hand it on, never log or store it.
    virtual void GetAnotherServerAuthCode(bool reAuthenticate,
                                          std::function<void(std::optional<std::string> code)> done) = 0;
    /// The id token requested at activation, once signed in; none before. A credential, like the code.
    virtual std::optional<std::string> IdToken() const = 0;
    virtual void ReportScore(int64_t value, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void LoadScores(const std::string& leaderboardId,
                            std::function<void(std::vector<Score> scores)> done) = 0;
    /// Shows the service's own leaderboard screen, opened at this board.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;

    /// The service the game uses (set at start-up and by test fixtures); nullptr when none.
    static GamesService* Current() { return current_; }
    static void SetCurrent(GamesService* service) { current_ = service; }

private:
    static inline GamesService* current_ = nullptr;
};
