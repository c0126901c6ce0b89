#pragma once

#include <string>
#include <vector>

class AudioSource;

/// Where audio sources play: SDL_mixer in the windowed build; a recorder in headless runs and
/// tests. Until one is installed, Current() is a silent output that accepts every call.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Effects: cuts the effect playing on the effects channel and plays this source's clip from
    /// the start. Music: resumes a paused source, otherwise starts its clip from the start.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    /// The source's volume() changed; a playing sound takes it at once.
    virtual void VolumeChanged(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    /// The source is being freed: drop every reference to it (after Stop()).
    virtual void Forget(const AudioSource& /*source*/) {}

    /// The installed output, or the silent one.
    static AudioOutput& Current();
    /// nullptr goes back to the silent output. The caller keeps ownership. Music that is meant to
    /// be playing moves to the new output: stopped on the old one, started from the beginning of
    /// its clip on the new one (a looping clip, or one the old output still played or could not
    /// tell about). Effects are short and are not carried over.
    static void SetCurrent(AudioOutput* output);
};
