#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

class Animator;

/// A general hazard mover: asleep until woken, then it hunts the character for
/// `timeInvestigator` seconds (investigators only) or flies along `direction`, optionally in a
/// zig-zag, and is destroyed after `maxLifeTime` seconds of unpaused awake time. Motion uses
/// speedGame × speedSlow; everything stands still while the run is paused.
class Moving : public Script {
public:
    // Layout values.
    Animator* anim = nullptr;     // optional; frozen while paused
    bool isInvestigator = false;  // hunt the character first
    bool isWave = false;          // zig-zag while flying
    Vec3 direction;               // units per second, in the mover's own axes
    float speed = 1;              // rate multiplier of hunting and flying
    bool isActivate = false;      // awake
    float timeInvestigator = 5;   // seconds of hunting
    float maxLifeTime = 20;       // seconds of awake life
    float timeWave = 1;           // flying part of one zig-zag cycle, seconds
    float delayTimeWave = 0;      // resting part of one zig-zag cycle, seconds

    float distance = 0;     // last hunting distance
    float step = 0;         // last hunting step
    float lifeTime = 0;     // seconds awake so far
    float curWaveTime = 0;  // seconds in the current zig-zag cycle

    /// Wakes the mover (for action lists).
    void StartMove();

    /// Each frame: hunt or fly while awake and not paused; age; die after maxLifeTime.
    void OnUpdate() override;
};
