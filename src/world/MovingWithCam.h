#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

/// The screen-edge drone. Once woken it holds x = widthGameScreen − 2 in the character's space at
/// the character's height for `timeAttack` seconds, then flies off along `direction`; it is
/// destroyed after `maxLifeTime` seconds. It ignores the pause flag.
/// A drone laid in a room is moved under the character's holder (keeping its world position)
/// when it wakes, so that its local position is in the same space as the character's.
class MovingWithCam : public Script {
public:
    // Layout values.
    Vec3 direction;           // units per second after the hold, in the drone's own axes
    float speed = 1;          // rate multiplier of both phases
    float maxLifeTime = 25;   // seconds of awake life
    float timeAttack = 10;    // seconds of the hold phase
    bool isActivate = false;  // awake

    float lifeTime = 0;
    float step = 0;
    float distance = 0;
    float xZone = 0;  // x held in camera space

    /// Wakes the drone (for action lists).
    void StartMove();

    /// First enable: xZone two units inside the right edge of the view.
    void OnFirstEnable() override;
    /// Each frame while awake, paused or not: hold, then fly; die after maxLifeTime.
    void OnUpdate() override;

private:
    void JoinCharacterSpace();
};
