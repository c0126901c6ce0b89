#include "world/MovingWithCam.h"

#include <cmath>
#include <numbers>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "world/Character.h"

void MovingWithCam::StartMove() {
    isActivate = true;
}

void MovingWithCam::OnFirstEnable() {
    xZone = GlobalValues::widthGameScreen - 2;
}

void MovingWithCam::JoinCharacterSpace() {
    // A drone laid in a room lives in room space until it wakes; from then on it works in the
    // space of the character's holder, which travels with the camera.
    if (!Character::trans) return;
    SceneObject* holder = Character::trans->parent();
    if (object().parent() != holder) object().SetParent(holder, true);
}

void MovingWithCam::OnUpdate() {
    if (!isActivate) return;  // the pause flag is not read: the drone moves on during a pause
    JoinCharacterSpace();

    float dt = FrameClock::deltaTime;
    SceneObject& self = object();
    if (lifeTime < timeAttack) {
        if (Character::trans) {
            Vec3 p = self.localPosition();
            Vec3 target{xZone, Character::trans->localPosition().y, p.z};
            distance = (target - p).xy().Length();
            step = distance * speed * dt * GameController::speedGame * GameController::speedSlow;
            self.SetLocalPosition(Vec3::MoveTowards(p, target, step));
        }
    } else {
        Vec3 move = direction * dt * speed * GameController::speedGame * GameController::speedSlow;
        float r = self.localRotation();
        if (r != 0) {
            float a = r * (std::numbers::pi_v<float> / 180.0f);
            float c = std::cos(a), s = std::sin(a);
            move = {move.x * c - move.y * s, move.x * s + move.y * c, move.z};
        }
        self.SetLocalPosition(self.localPosition() + move);
    }

    lifeTime += dt;
    if (lifeTime > maxLifeTime) SceneObject::Destroy(&self);
}
