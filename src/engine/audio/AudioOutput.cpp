#include "platform/port/AudioOutput.h"

#include "platform/audio/AudioSource.h"

namespace {
/// Plays nothing: the output of a process that installed none (tools, most tests).
class SilentAudioOutput final : public AudioOutput {
public:
    void Play(const AudioSource&) override {}
    void Pause(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void VolumeChanged(const AudioSource&) override {}
    bool IsPlaying(const AudioSource&) const override { return false; }
};

SilentAudioOutput gSilent;
AudioOutput* gCurrent = nullptr;
}  // namespace

AudioOutput& AudioOutput::Current() {
    return gCurrent ? *gCurrent : gSilent;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    AudioOutput& before = Current();
    gCurrent = output;
    AudioOutput& after = Current();
    if (&before == &after) return;
    // The first scene's music may start before the window's mixer is connected: it must go on
    // there, not stay on the placeholder it started on.
    for (AudioSource* source : AudioSource::All()) {
        if (source->kind != AudioSource::Kind::Music || !source->meantToPlay()) continue;
        bool unknown = &before == &gSilent;  // the placeholder cannot tell whether a clip has ended
        if (!source->loop && !unknown && !before.IsPlaying(*source)) continue;
        before.Stop(*source);
        after.Play(*source);
    }
}
