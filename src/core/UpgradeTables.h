#pragma once

#include <array>
#include <cstdint>

/// What an upgrade level (GlobalValues::healthAdd and its siblings) does to a run. Each line has
/// five levels: level L in 1..5 selects entry L; level 0, and any stored value outside 1..5 (a
/// hand-edited store), gives the line's fallback. The lookups test the level, never the array, so
/// a bad level can neither index out of range nor pick a neighbouring entry.
class UpgradeTables {
public:
    static constexpr int kLevels = 5;

    /// Factor on GlobalValues::baseHP for the run's maximum health.
    static constexpr std::array<float, kLevels> healthFactor = {1.5f, 2.0f, 2.5f, 3.0f, 5.0f};
    static constexpr float healthFactorFallback = 1.0f;
    /// Coins credited per coin picked up.
    static constexpr std::array<int32_t, kLevels> coinValue = {2, 3, 4, 5, 10};
    static constexpr int32_t coinValueFallback = 1;
    /// Seconds of magnet, shield or slow time per press of its button (the three lines share it).
    static constexpr std::array<float, kLevels> duration = {10.0f, 15.0f, 20.0f, 30.0f, 60.0f};
    static constexpr float durationFallback = 0.0f;
    /// Seconds between two shots of the character's gun.
    static constexpr std::array<float, kLevels> gunDelay = {4.5f, 4.0f, 3.5f, 3.0f, 2.5f};
    static constexpr float gunDelayFallback = 5.0f;

    static constexpr bool IsLevel(int32_t level) { return level >= 1 && level <= kLevels; }

    static constexpr float HealthFactor(int32_t level) {
        return IsLevel(level) ? healthFactor[level - 1] : healthFactorFallback;
    }
    static constexpr int32_t CoinValue(int32_t level) {
        return IsLevel(level) ? coinValue[level - 1] : coinValueFallback;
    }
    static constexpr float Duration(int32_t level) {
        return IsLevel(level) ? duration[level - 1] : durationFallback;
    }
    static constexpr float GunDelay(int32_t level) {
        return IsLevel(level) ? gunDelay[level - 1] : gunDelayFallback;
    }
};
