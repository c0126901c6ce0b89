/*
 * Plays the game's audio sources through SDL_mixer, with clips loaded into memory by Open and
 * looked up by name in Play. Two owner pointers record which source last took the effects channel
 * and which the music stream. Pause, Stop, VolumeChanged and IsPlaying act only for the current
 * owner, so a source that was displaced cannot disturb its successor. The music flags are kept up
 * even without a device, which lets IsPlaying answer for music in silence.
 */
#include "backends/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/audio/AudioSource.h"

namespace fs = std::filesystem;

namespace {
constexpr int kEffectsChannel = 0;
}

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

// Clamps, then rounds to the nearest step of MIX_MAX_VOLUME (128): 0.5 gives 64, 2.0 gives 128,
// and a negative volume gives 0.
int SdlAudioOutput::MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlAudioOutput::Open(const std::string& assetsRoot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::Info(std::string("AUDIO: no audio device (") + SDL_GetError() + "); the game plays silent");
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(8);
    Mix_ReserveChannels(1);  // channel 0 is the effects source's alone
    std::error_code ec;
    for (const char* folder : {"sounds", "music"}) {
        fs::path dir = fs::path(assetsRoot) / folder;
        // A missing folder just contributes no clips; the other one is still read.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& file : fs::directory_iterator(dir, ec)) {
            std::string ext = file.path().extension().string();
            if (ext != ".wav" && ext != ".ogg") continue;
            // The key is folder plus file name without extension, so music/night_run.ogg becomes
            // "music/night_run", the form a source's `clip` must have.
            std::string name = std::string(folder) + "/" + file.path().stem().string();
            std::string path = file.path().string();
            if (std::string(folder) == "music") {
                if (Mix_Music* m = Mix_LoadMUS(path.c_str()))
                    music_[name] = m;
                else
                    Log::Error("AUDIO: cannot read '" + path + "': " + Mix_GetError());
            } else {
                if (Mix_Chunk* c = Mix_LoadWAV(path.c_str()))
                    chunks_[name] = c;
                else
                    Log::Error("AUDIO: cannot read '" + path + "': " + Mix_GetError());
            }
        }
    }
    return true;
}

void SdlAudioOutput::Close() {
    // Makes the call harmless when Open failed or was never called.
    if (!open_) return;
    // Playback stops before the clips are freed, since the mixer would otherwise still be reading
    // them; the clips go before the mixer closes, and the mixer before SDL's audio subsystem.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [name, m] : music_) Mix_FreeMusic(m);
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudioOutput::Play(const AudioSource& source) {
    if (source.kind == AudioSource::Kind::Music) {
        // Worked out before the fields below are overwritten. Only the source that paused the
        // stream resumes it; any other one starts its clip from the beginning.
        bool resume = musicOwner_ == &source && musicPaused_;
        musicOwner_ = &source;
        musicPaused_ = false;
        // Set ahead of the device check, so that silent output also reports this source as
        // playing.
        musicPlaying_ = true;
        if (!open_) return;
        if (resume) {
            Mix_VolumeMusic(MixerVolume(source.volume()));
            Mix_ResumeMusic();
            return;
        }
        auto it = music_.find(source.clip);
        if (it == music_.end()) {
            Log::Error("AUDIO: no music clip '" + source.clip + "'");
            musicPlaying_ = false;
            return;
        }
        Mix_VolumeMusic(MixerVolume(source.volume()));
        // The two mixer calls count differently: for music, 1 means play once, while for a
        // channel, 0 means no repeats. -1 loops without end in both.
        Mix_PlayMusic(it->second, source.loop ? -1 : 1);
        return;
    }
    effectOwner_ = &source;
    if (!open_) return;
    auto it = chunks_.find(source.clip);
    if (it == chunks_.end()) {
        // An empty clip name silences the channel without a log line; an unknown name does the
        // same but is logged.
        if (!source.clip.empty()) Log::Error("AUDIO: no sound clip '" + source.clip + "'");
        Mix_HaltChannel(kEffectsChannel);
        return;
    }
    Mix_Volume(kEffectsChannel, MixerVolume(source.volume()));
    Mix_PlayChannel(kEffectsChannel, it->second, source.loop ? -1 : 0);
}

void SdlAudioOutput::Pause(const AudioSource& source) {
    if (source.kind == AudioSource::Kind::Music) {
        // A source that isn't playing is left alone, so pausing after Stop does not set up a
        // resume of a halted stream.
        if (musicOwner_ != &source || !musicPlaying_) return;
        musicPaused_ = true;
        musicPlaying_ = false;
        if (open_) Mix_PauseMusic();
        return;
    }
    if (effectOwner_ == &source && open_) Mix_Pause(kEffectsChannel);
}

void SdlAudioOutput::Stop(const AudioSource& source) {
    if (source.kind == AudioSource::Kind::Music) {
        if (musicOwner_ != &source) return;
        // Clearing the paused flag makes the next Play start the clip anew instead of resuming.
        musicPaused_ = false;
        musicPlaying_ = false;
        if (open_) Mix_HaltMusic();
        return;
    }
    if (effectOwner_ == &source && open_) Mix_HaltChannel(kEffectsChannel);
}

void SdlAudioOutput::VolumeChanged(const AudioSource& source) {
    if (!open_) return;
    if (source.kind == AudioSource::Kind::Music) {
        if (musicOwner_ == &source) Mix_VolumeMusic(MixerVolume(source.volume()));
    } else if (effectOwner_ == &source) {
        Mix_Volume(kEffectsChannel, MixerVolume(source.volume()));
    }
}

bool SdlAudioOutput::IsPlaying(const AudioSource& source) const {
    if (source.kind == AudioSource::Kind::Music) {
        if (musicOwner_ != &source) return false;
        // With no device nothing reaches the end of a clip, so the flag stays true until the
        // source is paused, stopped, forgotten or displaced.
        if (!open_) return musicPlaying_;
        // The mixer counts paused music as playing, hence the second test; channels below behave
        // the same way. Effects report false without a device.
        return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }
    return open_ && effectOwner_ == &source && Mix_Playing(kEffectsChannel) != 0 &&
           Mix_Paused(kEffectsChannel) == 0;
}

// Owners are compared by address alone, so a source has to be forgotten before it goes away: a new
// one at the same address would otherwise pass for the owner.
void SdlAudioOutput::Forget(const AudioSource& source) {
    if (effectOwner_ == &source) effectOwner_ = nullptr;
    if (musicOwner_ == &source) {
        musicOwner_ = nullptr;
        musicPaused_ = false;
        musicPlaying_ = false;
    }
}
