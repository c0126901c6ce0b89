#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"

/// One audio source: a clip, a volume and play / pause / stop. Every effect source shares the
/// one reserved effects channel of the output, so a new effect cuts the previous one. Sources
/// play through AudioOutput::Current(); with no output installed nothing is heard and nothing
/// fails. A source remembers whether it is meant to be playing, so that an output connected
/// later (the window's mixer after the first scene was built) goes on with its music.
class AudioSource : public Script {
public:
    enum class Kind { Effects, Music };

    Kind kind = Kind::Effects;
    std::string clip;  // asset name: "sounds/sfx1_coin" or "music/night_run"
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1 (clamped), applies at once, also to a playing sound
    void Play();              // from the start (music resumes where it was paused)
    void Pause();
    void Stop();
    bool isPlaying() const;
    /// Play() was the last of Play / Pause / Stop: the source is meant to be heard (until its
    /// clip ends, which only the output knows).
    bool meantToPlay() const { return meantToPlay_; }
    /// Every live source, oldest first (an output that is connected hands music over with it).
    static const std::vector<AudioSource*>& All();

    AudioSource();
    ~AudioSource() override;
    void OnDestroy() override;  // stops its sound

private:
    float volume_ = 1;
    bool meantToPlay_ = false;
};
