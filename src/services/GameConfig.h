#pragma once

#include <string>

/// Configuration values of the outside services, read from assets/config/game.json:
/// the ad-unit identifiers, the leaderboard identifier and the host of the store link.
class GameConfig {
public:
    static std::string InterstitialID();
    static std::string RewardedID();
    static std::string LeaderboardID();
    static std::string StoreHost();

    /// Reads the file afresh and checks that every value is there as a string; false with `error`
    /// = "FILE: reason" otherwise (the game refuses to start on a broken configuration).
    static bool Check(std::string* error);

    /// Drops the cached file so the next read loads it again (tests switch asset roots).
    static void Reload();
};
