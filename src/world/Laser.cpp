#include "world/Laser.h"

#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"

void Laser::OnFirstEnable() {
    Apply();
}

void Laser::OnUpdate() {
    if (GlobalValues::isPause) return;
    if (curTime > timeMax) {
        isActive = !isActive;
        Apply();
        curTime = 0;
    }
    curTime += FrameClock::deltaTime;
}

void Laser::Apply() {
    // Switching the box off ends any contact with it; switching it on lets a new one begin.
    if (colider) colider->SetEnabled(isActive);
    if (spriteRenderer) spriteRenderer->sprite = isActive ? on : off;
}
