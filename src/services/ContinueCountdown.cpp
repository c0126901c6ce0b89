/*
 * Rewrites the label only when the offer's remaining time, rounded up and held at 0 or above,
 * reaches a different whole second.
 */
#include "services/ContinueCountdown.h"

#include <cmath>
#include <string>

#include "platform/ui/Text.h"
#include "services/ADSWindow.h"

void ContinueCountdown::OnUpdate() {
    if (!offer || !label) return;
    int seconds = offer->time > 0 ? static_cast<int>(std::ceil(offer->time)) : 0;
    if (seconds == shown_) return;
    shown_ = seconds;
    label->SetText(std::to_string(seconds));
}
