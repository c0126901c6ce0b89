/*
 * Advances the camera by static speed factors it rereads on each unpaused frame, so an effect that
 * changes one needs no call here.
 */
#include "world/CameraController.h"

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"

void CameraController::OnUpdate() {
    if (GlobalValues::isPause) return;
    Vec3 p = object().worldPosition();
    p.x += baseSpeed * GameController::speedGame * GameController::speedCamPickup *
           GameController::speedSlow * FrameClock::deltaTime;
    object().SetWorldPosition(p);
}
