/*
 * Moves an object in one of two modes: chasing the character for a set time, or flying along
 * direction in its own rotated axes, optionally in a wave. The chase turns into flight once its
 * time is up. Nothing moves until isActivate is set, and a pause freezes motion, timers and
 * animation alike.
 */
#include "world/Moving.h"

#include <cmath>
#include <numbers>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Animator.h"
#include "world/Character.h"

namespace {
// `v` turned by the object's own rotation (degrees, counter-clockwise): motion in its own axes.
Vec3 InOwnAxes(const SceneObject& o, Vec3 v) {
    float r = o.localRotation();
    if (r == 0) return v;
    float a = r * (std::numbers::pi_v<float> / 180.0f);
    float c = std::cos(a), s = std::sin(a);
    // At 90 degrees (-1, 0) becomes (0, -1), so a leftward mover heads down.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Moving::StartMove() {
    isActivate = true;
}

void Moving::OnUpdate() {
    if (GlobalValues::isPause) {
        if (anim) anim->speed = 0;
        return;
    }
    if (anim) anim->speed = 1;
    if (!isActivate) return;  // a sleeping mover neither moves nor ages

    float dt = FrameClock::deltaTime;
    SceneObject& self = object();
    if (isInvestigator) {
        if (lifeTime < timeInvestigator) {
            if (Character::trans) {
                Vec3 p = self.localPosition();
                Vec3 c = Character::trans->localPosition();
                Vec3 target{c.x, c.y, p.z};
                distance = (target - p).xy().Length();
                step = distance * speed * dt * GameController::speedGame * GameController::speedSlow;
                self.SetLocalPosition(Vec3::MoveTowards(p, target, step));
            }
        } else {
            isInvestigator = false;  // flies from the next frame on
        }
    } else {
        bool rest = false;
        if (isWave) {
            // With timeWave 2 and delayTimeWave 1 it moves for 2 seconds, rests for 1, then sets
            // off with y reversed.
            if (curWaveTime < timeWave + delayTimeWave) {
                curWaveTime += dt;
            } else {
                direction.y = -direction.y;
                curWaveTime = 0;
            }
            rest = curWaveTime >= timeWave;
        }
        if (!rest) {
            Vec3 move = direction * dt * speed * GameController::speedGame * GameController::speedSlow;
            self.SetLocalPosition(self.localPosition() + InOwnAxes(self, move));
        }
    }

    // Reached only while awake and unpaused; the chase limit above reads the same count.
    lifeTime += dt;
    if (lifeTime > maxLifeTime) SceneObject::Destroy(&self);
}
