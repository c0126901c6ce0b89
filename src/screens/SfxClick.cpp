#include "screens/SfxClick.h"

#include "screens/Sound.h"

void SfxClick::OnPointerClick(const PointerEventData& /*e*/) {
    if (Sound* s = Sound::instance()) s->PlaySound(0);
}
