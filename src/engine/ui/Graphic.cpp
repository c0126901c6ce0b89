/*
 * Fades a graphic's tint over time. CrossFadeColor starts a fade from the present tint, so
 * interrupting one causes no jump, and wakes OnUpdate, which goes back to sleep once no fade is
 * running.
 */
#include "platform/ui/Graphic.h"

#include "platform/FrameClock.h"

void Graphic::CrossFadeColor(Color target, float duration, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0) {
        tint_ = target;
        fading_ = false;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeTime_ = 0;
    fading_ = true;
    WakeUpdate();
}

void Graphic::OnUpdate() {
    if (!fading_) {
        SleepUpdate();  // until the next fade
        return;
    }
    fadeTime_ += FrameClock::deltaTime;
    if (fadeTime_ >= fadeDuration_) {
        tint_ = fadeTo_;
        fading_ = false;
        return;
    }
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeTime_ / fadeDuration_);
}
