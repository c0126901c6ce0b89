#pragma once

#include <cstdint>

/// Kind of a pickup. Stored in room layouts and used as an index into the run controller's
/// `bonusSprite` list, so the numbers are fixed.
enum class TypeBonus : int32_t {
    money = 0,
    crystal = 1,
    health = 2,
    magnit = 3,
    speed = 4,
    time = 5,
    invulnerability = 6,
    reversecontrol = 7,
    badcontrol = 8,
    random = 9,  // resolved to one of 0..8 when the pickup first becomes active
};
