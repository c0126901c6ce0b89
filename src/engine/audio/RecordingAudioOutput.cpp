/*
 * Models playback with one Track per source, created the first time a source is played, paused,
 * stopped or has its volume changed. Play() also appends to a bounded log, and effect_ names the
 * source on the single effects channel. Queries search without creating a track. Tracks and
 * effect_ hold raw pointers, so Forget() has to run before a source's memory goes.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

RecordingAudioOutput::RecordingAudioOutput(bool install) : installed_(install) {
    if (install) AudioOutput::SetCurrent(this);
}

RecordingAudioOutput::~RecordingAudioOutput() {
    // An output installed later must stay current. The switch calls back into this object to hand
    // over its music, which works because the members still exist here.
    if (installed_ && &AudioOutput::Current() == this) AudioOutput::SetCurrent(nullptr);
}

std::vector<std::string> RecordingAudioOutput::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Played& p : played_) names.push_back(p.clip);
    return names;
}

void RecordingAudioOutput::ClearRecord() {
    played_.clear();
    playCount_ = 0;
}

// The reference holds only until the next call that adds a track, since tracks_ may then
// reallocate.
RecordingAudioOutput::Track& RecordingAudioOutput::TrackOf(const AudioSource& source) {
    for (Track& t : tracks_)
        if (t.source == &source) return t;
    tracks_.push_back({&source, State::Stopped, source.volume()});
    return tracks_.back();
}

const RecordingAudioOutput::Track* RecordingAudioOutput::FindTrack(const AudioSource& source) const {
    for (const Track& t : tracks_)
        if (t.source == &source) return &t;
    return nullptr;
}

float RecordingAudioOutput::HeardVolume(const AudioSource& source) const {
    const Track* t = FindTrack(source);
    return t ? t->volume : -1.0f;
}

void RecordingAudioOutput::Play(const AudioSource& source) {
    Track& t = TrackOf(source);
    // Read before the state is overwritten below; afterwards a resume would look like a fresh
    // start.
    bool resumed = source.kind == AudioSource::Kind::Music && t.state == State::Paused;
    if (source.kind == AudioSource::Kind::Effects) {
        // One effects channel: whatever effect was on it is cut.
        if (effect_ && effect_ != &source)
            if (Track* old = const_cast<Track*>(FindTrack(*effect_))) old->state = State::Stopped;
        effect_ = &source;
    }
    t.state = State::Playing;
    t.volume = source.volume();
    ++playCount_;
    if (played_.size() < maxRecorded)
        played_.push_back({source.clip, source.volume(), source.kind, source.loop, resumed});
}

void RecordingAudioOutput::Pause(const AudioSource& source) {
    Track& t = TrackOf(source);
    // Pausing a stopped source leaves it stopped, so its next Play() is not recorded as resumed.
    if (t.state == State::Playing) t.state = State::Paused;
}

void RecordingAudioOutput::Stop(const AudioSource& source) {
    TrackOf(source).state = State::Stopped;
    if (effect_ == &source) effect_ = nullptr;
}

void RecordingAudioOutput::Finish(const AudioSource& source) {
    Stop(source);
}

void RecordingAudioOutput::VolumeChanged(const AudioSource& source) {
    TrackOf(source).volume = source.volume();
}

bool RecordingAudioOutput::IsPlaying(const AudioSource& source) const {
    const Track* t = FindTrack(source);
    return t && t->state == State::Playing;
}

void RecordingAudioOutput::Forget(const AudioSource& source) {
    std::erase_if(tracks_, [&source](const Track& t) { return t.source == &source; });
    if (effect_ == &source) effect_ = nullptr;
}
