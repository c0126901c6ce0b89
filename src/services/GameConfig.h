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

    /// Drops the cached file so the next read loads it again (tests switch asset roots).
    static void Reload();
};
