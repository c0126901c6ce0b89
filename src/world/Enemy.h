#pragma once

#include "platform/Script.h"

/// Marker of every object that hurts the character on contact (and that bullets destroy).
class Enemy : public Script {
public:
    float damage = 0;            // layout value: health points lost per contact
    bool isRegularSpawn = true;  // layout value: false = present only half of the time

    /// Creation: an irregular hazard deactivates itself unless a draw of 0/1 gives 0.
    void OnCreate() override;
};
