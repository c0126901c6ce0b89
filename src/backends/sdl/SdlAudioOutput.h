#pragma once

#include <map>
#include <string>

#include "platform/port/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

/// Audio sources played through SDL_mixer: every effect source on the one reserved channel 0 (a
/// new effect cuts the previous one), every music source on the mixer's one music stream. Clips
/// are preloaded at start-up from assets/sounds (effects) and assets/music (music) and named
/// "sounds/sfx1_coin", "music/night_run". When no audio device can be opened (CI, no sound card)
/// one line is logged and the output stays silent; it still answers isPlaying for music as if it
/// played, so the game behaves the same with and without a sound card.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Opens the audio device and preloads every .wav/.ogg under `assetsRoot`/sounds and /music.
    /// Returns false (silent output) when the device cannot be opened.
    bool Open(const std::string& assetsRoot);
    bool deviceOpen() const { return open_; }
    /// Preloaded clip names (tests).
    bool HasClip(const std::string& name) const { return chunks_.count(name) || music_.count(name); }

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void VolumeChanged(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(const AudioSource& source) override;

    /// Mixer volume 0..128 of a 0..1 volume.
    static int MixerVolume(float volume);

private:
    void Close();

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    const AudioSource* effectOwner_ = nullptr;  // the source whose clip is on channel 0
    const AudioSource* musicOwner_ = nullptr;   // the source whose clip is on the music stream
    bool musicPaused_ = false;
    bool musicPlaying_ = false;  // what the silent output answers
};
