/*
 * Registers live audio sources and forwards their play, pause, stop and volume calls to the
 * current AudioOutput. A source remembers its wish to play, which lets an output switch walk All()
 * and carry music over.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/port/AudioOutput.h"

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::SetVolume(float v) {
    // NaN would pass both comparisons of the clamp below unchanged; 1.7 becomes 1 there.
    if (std::isnan(v)) v = 0;
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    AudioOutput::Current().VolumeChanged(*this);
}

void AudioSource::Play() {
    meantToPlay_ = true;
    AudioOutput::Current().Play(*this);
}
void AudioSource::Pause() {
    meantToPlay_ = false;
    AudioOutput::Current().Pause(*this);
}
void AudioSource::Stop() {
    meantToPlay_ = false;
    AudioOutput::Current().Stop(*this);
}
bool AudioSource::isPlaying() const {
    return AudioOutput::Current().IsPlaying(*this);
}

void AudioSource::OnDestroy() {
    meantToPlay_ = false;
    AudioOutput::Current().Stop(*this);
}

AudioSource::~AudioSource() {
    std::erase(Registry(), this);
    // An output may still hold this source's address as a key.
    AudioOutput::Current().Forget(*this);
}
