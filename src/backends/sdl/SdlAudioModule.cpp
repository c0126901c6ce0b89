// The entry of the audio module (nightpaw-audio.so): the SDL_mixer output, apart from the window's
// module, so that SDL_mixer and the ~30 decoder libraries it links load beside the first frame
// instead of before the window can start.

#include "backends/sdl/SdlAudioOutput.h"

/// A new output, opened on the assets' sounds and music (silent when no device opens; it logs
/// why). The caller owns it.
extern "C" AudioOutput* nightpaw_audio_output_new(const char* assetsRoot) {
    auto* output = new SdlAudioOutput;
    output->Open(assetsRoot);
    return output;
}
