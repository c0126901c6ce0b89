#include "world/DroneGun.h"

#include "platform/FrameClock.h"
#include "platform/SceneObject.h"

void DroneGun::OnUpdate() {
    SceneObject* anchorObject = positionDrone.get();
    if (!anchorObject) return;
    Vec3 p = object().worldPosition();
    Vec3 anchor = anchorObject->worldPosition();
    Vec3 target{anchor.x, anchor.y, p.z};
    float d = (target - p).xy().Length();
    // A step proportional to the gap eases in and never overshoots.
    object().SetWorldPosition(Vec3::MoveTowards(p, target, d * speed * FrameClock::deltaTime));
}
