/*
 * Derives a fill amount each frame from the shot button's state and a countdown of its own.
 */
#include "controls/ShotCooldown.h"

#include <algorithm>

#include "platform/FrameClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "world/Gun.h"

void ShotCooldown::OnUpdate() {
    if (!gun || !fill || !gun->btnShot) return;
    bool ready = gun->btnShot->interactable();
    // With timeDelay 2 and a frame of 0.5, this frame already shows 1.5 / 2 = 0.75.
    if (!ready && wasReady_) left_ = gun->timeDelay;  // a shot was fired since the last frame
    wasReady_ = ready;
    if (ready) {
        left_ = 0;
    } else {
        left_ = std::max(0.0f, left_ - FrameClock::deltaTime);
    }
    fill->SetFillAmount(gun->timeDelay > 0 ? left_ / gun->timeDelay : 0.0f);
}
