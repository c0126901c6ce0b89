#pragma once

#include <string>

#include "platform/Script.h"

/// One audio source: a clip, a volume and play / pause / stop. Every effect source shares the
/// one reserved effects channel of the output, so a new effect cuts the previous one.
class AudioSource : public Script {
public:
    enum class Kind { Effects, Music };

    Kind kind = Kind::Effects;
    std::string clip;   // asset name: "sounds/sfx1_coin" or "music/night_run"
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1, applies at once, also to a playing sound
    void Play();              // from the start (music resumes where it was paused)
    void Pause();
    void Stop();
    bool isPlaying() const;

    void OnDestroy() override;

private:
    float volume_ = 1;
};
