/*
 * Moves the fill by a fixed step per frame and stops inside a small band around the target.
 */
#include "core/HealthBar.h"

#include <cmath>

#include "platform/ui/Image.h"

void HealthBar::OnUpdate() {
    if (!currentHP) return;
    float f = currentHP->fillAmount;
    if (std::fabs(f - curValue) >= 0.005f)
        currentHP->SetFillAmount(f > curValue ? f - speedChange : f + speedChange);
}
