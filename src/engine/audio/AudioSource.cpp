#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/port/AudioOutput.h"

void AudioSource::SetVolume(float v) {
    if (std::isnan(v)) v = 0;
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    AudioOutput::Current().VolumeChanged(*this);
}

void AudioSource::Play() {
    AudioOutput::Current().Play(*this);
}
void AudioSource::Pause() {
    AudioOutput::Current().Pause(*this);
}
void AudioSource::Stop() {
    AudioOutput::Current().Stop(*this);
}
bool AudioSource::isPlaying() const {
    return AudioOutput::Current().IsPlaying(*this);
}

void AudioSource::OnDestroy() {
    AudioOutput::Current().Stop(*this);
}

AudioSource::~AudioSource() {
    AudioOutput::Current().Forget(*this);
}
