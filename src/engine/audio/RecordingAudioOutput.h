#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/port/AudioOutput.h"

/// An audio output that plays nothing and writes down what was asked of it: for tests and
/// headless runs. It keeps the state a listener would hear: one effects channel (a new effect
/// cuts the previous one) and any number of music sources, each playing, paused or stopped.
/// Clips have no length here: a sound plays until it is stopped, cut, or Finish()ed.
class RecordingAudioOutput : public AudioOutput {
public:
    /// One Play() call, as it was when it was made.
    struct Played {
        std::string clip;
        float volume = 1;
        AudioSource::Kind kind = AudioSource::Kind::Effects;
        bool loop = false;
        bool resumed = false;  // a paused music source going on
    };

    /// Installs itself as the current output when `install` is set; uninstalls on destruction.
    explicit RecordingAudioOutput(bool install = true);
    ~RecordingAudioOutput() override;
    RecordingAudioOutput(const RecordingAudioOutput&) = delete;
    RecordingAudioOutput& operator=(const RecordingAudioOutput&) = delete;

    /// Every Play() in order (at most `maxRecorded`; the count goes on past it).
    const std::vector<Played>& played() const { return played_; }
    size_t playCount() const { return playCount_; }
    /// Clip names of played(), in order.
    std::vector<std::string> PlayedClips() const;
    void ClearRecord();
    size_t maxRecorded = 100000;  // bounds a long headless run's memory

    /// The source playing on the effects channel, or nullptr.
    const AudioSource* currentEffect() const { return effect_; }
    /// The volume the output holds for the source: the one it was last told (Play or
    /// VolumeChanged), or -1 if it never heard of it.
    float HeardVolume(const AudioSource& source) const;
    /// Ends the source's sound as if its clip had run out.
    void Finish(const AudioSource& source);

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void VolumeChanged(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(const AudioSource& source) override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Track {
        const AudioSource* source = nullptr;
        State state = State::Stopped;
        float volume = 1;
    };
    Track& TrackOf(const AudioSource& source);
    const Track* FindTrack(const AudioSource& source) const;

    std::vector<Played> played_;
    size_t playCount_ = 0;
    std::vector<Track> tracks_;
    const AudioSource* effect_ = nullptr;
    bool installed_ = false;
};
