#include "controls/StickObserver.h"

#include "platform/SceneObject.h"

void StickObserver::OnCreate() {
    basePos = object().localPosition();
    maxX = basePos.x + maxPosition;
    minX = basePos.x - maxPosition;
    maxY = basePos.y + maxPosition;
    minY = basePos.y - maxPosition;
}

void StickObserver::OnUpdate() {
    if (!cursorObj) return;
    const Vec3 c = cursorObj->localPosition();
    if (lastPosCursor == Vec3{}) {
        lastPosCursor = c;
        return;
    }
    const Vec3 knob = object().localPosition();
    const Vec3 p = knob + (c - lastPosCursor) * 2.0f;
    // Each axis stays inside the open square on its own: a move past an edge leaves that axis put.
    const float x = (minX < p.x && p.x < maxX) ? p.x : knob.x;
    const float y = (minY < p.y && p.y < maxY) ? p.y : knob.y;
    object().SetLocalPosition({x, y, 0});
    lastPosCursor = c;
}
