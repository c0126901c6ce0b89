/*
 * Hands a pointer click on to the shared sound service.
 */
#include "screens/SfxClick.h"

#include "screens/Sound.h"

void SfxClick::OnPointerClick(const PointerEventData& /*e*/) {
    Sound::Play(SoundEffect::click);
}
