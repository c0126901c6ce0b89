/*
 * Turns a card kind into a fixed combination of five decorative layers; every preset passes a
 * state for all five, so nothing from an earlier preset remains on, and layers missing from the
 * layout are skipped.
 */
#include "progression/RewardEffectController.h"

#include "platform/SceneObject.h"

void RewardEffectController::Set(bool surfaceOn, bool backOn, bool headerOn, bool radianceOn, bool starsOn) {
    if (surface) surface->SetActive(surfaceOn);
    if (back) back->SetActive(backOn);
    if (headerEffect) headerEffect->SetActive(headerOn);
    if (radiance) radiance->SetActive(radianceOn);
    if (stars) stars->SetActive(starsOn);
}

void RewardEffectController::SetSimple() {
    Set(true, true, false, false, false);
}

void RewardEffectController::SetSmall() {
    Set(false, true, true, false, true);
}

void RewardEffectController::SetBig() {
    Set(false, false, true, true, true);
}
