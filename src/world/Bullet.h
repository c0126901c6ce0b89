#pragma once

#include "platform/Prefab.h"
#include "platform/Script.h"

class Collider;

/// One shot. It flies right at baseSpeed × speedGame × speedCamPickup while the run is not
/// paused, lives 2 seconds of frame time (paused time included) and destroys the first hazard
/// (an object with Enemy) it touches, leaving an explosion.
class Bullet : public Script {
public:
    Prefab explosionObj;                    // layout value: spawned where a hit happens
    static constexpr float baseSpeed = 21;  // world units per second before the speed factors
    float lifeTime = 2;                     // seconds left

    /// Each frame: fly unless paused; age paused or not.
    void OnUpdate() override;
    /// A hazard: quest counter 4 + 1, bullet and hazard destroyed, explosion spawned.
    void OnTriggerBegin(Collider& other) override;

private:
    bool hit_ = false;  // one hit only, even if two hazards are touched in the same contact phase
};
