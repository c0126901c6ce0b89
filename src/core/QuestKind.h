#pragma once

#include <cstdint>

/// What a daily quest counts; the store keeps each count under `PrefsName::QuestProgressKey`.
enum class QuestKind : int32_t {
    distance = 0,  // distance flown, added at each run's end
    runs = 1,      // runs finished
    powerUps = 2,  // power-ups and bad pickups collected (not coins or crystals)
    coins = 3,     // coins collected, at their upgraded value
    kills = 4,     // hazards destroyed by the gun
};
