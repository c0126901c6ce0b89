#pragma once

#include "platform/Script.h"

class Collider;

/// The magnet zone around the character (active only while the magnet runs): coins and crystals it
/// touches start flying to it.
class Magnitude : public Script {
public:
    void OnTriggerBegin(Collider& other) override;
};
