#pragma once

#include <string>
#include <vector>

class AudioSource;

/// Where audio sources play: SDL_mixer in the windowed build; a recorder in headless runs and tests.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void VolumeChanged(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;

    static AudioOutput& Current();
    static void SetCurrent(AudioOutput* output);
};
