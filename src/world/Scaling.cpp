/*
 * Grows and shrinks the object's x and y by step each frame, turning once y has passed a bound.
 */
#include "world/Scaling.h"

#include "platform/SceneObject.h"

void Scaling::OnCreate() {
    standartSize = object().localScale();
}

void Scaling::OnUpdate() {
    Vec3 s = object().localScale();
    if (isUp) {
        s = s + Vec3{step, step, 0};
        if (s.y > maxSize) isUp = false;
    } else {
        s = s - Vec3{step, step, 0};
        if (s.y < standartSize.y) isUp = true;
    }
    object().SetLocalScale(s);
}
