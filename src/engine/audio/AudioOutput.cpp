#include "platform/port/AudioOutput.h"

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
    gCurrent = output;
}
