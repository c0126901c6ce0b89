#pragma once

#include <string>

#include "platform/Script.h"

class Collider;
class SpriteRenderer;

/// A beam that switches its hurting box on and off, `timeMax` seconds of unpaused time per phase.
/// It hurts through the Enemy on its own object.
class Laser : public Script {
public:
    // Layout values.
    SpriteRenderer* spriteRenderer = nullptr;
    Collider* colider = nullptr;  // the beam's trigger box
    std::string on;               // sprite shown while on
    std::string off;              // sprite shown while off
    float timeMax = 1;            // seconds per phase
    bool isActive = false;        // current phase; the layout value is the starting phase

    float curTime = 0;  // seconds in the current phase

    /// First enable: box and sprite follow the starting phase.
    void OnFirstEnable() override;
    /// Each frame unless paused: flip the phase once more than timeMax seconds have passed in it.
    void OnUpdate() override;

private:
    void Apply();
};
