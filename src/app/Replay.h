#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "platform/PreferenceStore.h"

/// A recorded run: what it needs to start (seed, first scene, device profile, the store's values)
/// and per frame its delta time and input events. A text file, one record per line:
///
///     nightpaw-replay 2                 version line (this build reads versions 1 and 2)
///     seed 7                            the random seed
///     scene play                        the first scene
///     device {"platform":"android",…}   the device profile as one line of JSON (clock included)
///     pref Money int 5                  a stored value at the start (strings as JSON strings;
///                                       a string that is not UTF-8 as `bytes` and hex digits; a
///                                       key with spaces or other than ASCII as a JSON string, or
///                                       "hex:" and hex digits when it is not UTF-8)
///     services windowed                 the run had a window: its test ads and boards were on screen
///     dt 1 0.0166666675                 frame 1 and later last this long, until the next dt line
///     screen 1 1280 720                 from frame 1 the screen is 1280 x 720 pixels
///     12 down 0 640 360                 an input event of frame 12 (the input-script syntax:
///     13 move 0 650 360                 down/move/up FINGER X Y, key down|up space|escape)
///     check 60 9f3a04c2d1e0b7a5         the game's state checksum after frame 60 (version 2;
///                                       every StateChecksum::kEvery frames)
///     summary {"distance":424,…}        the summary the run printed (a replay must print it again)
///     end 3600                          the number of frames (at most AppOptions::kMaxFrames); a
///                                       file without it is refused
///
/// Lines starting with '#' are comments.
class Replay {
public:
    uint64_t seed = 0;
    std::string scene = "play";
    nlohmann::json device = nlohmann::json::object();
    std::vector<PreferenceStore::Entry> prefs;
    std::vector<std::pair<int64_t, float>> frameTimes;  // (from frame, dt), ascending
    std::vector<std::pair<int64_t, std::pair<int, int>>> screens;
    InputScript events;
    int64_t frames = 0;
    std::vector<std::pair<int64_t, uint64_t>> checks;  // (frame, state checksum), ascending
    nlohmann::json summary;                            // null when the file has none
    bool windowedServices = false;

    /// The largest replay file read.
    static constexpr size_t kMaxBytes = 256u << 20;

    /// Reads a replay. On failure returns false with `error` = "FILE:LINE: reason".
    static bool Load(const std::string& path, Replay& out, std::string* error);
    float FrameTime(int64_t frame) const;
    /// False when the recording holds a state checksum for this frame and it is another one.
    bool StateMatches(int64_t frame, uint64_t checksum) const;
};

/// Writes a replay while a run plays (windowed or headless).
class ReplayRecorder {
public:
    ~ReplayRecorder();
    bool Open(const std::string& path, uint64_t seed, const std::string& scene, const nlohmann::json& device,
              const std::vector<PreferenceStore::Entry>& prefs, bool windowedServices, std::string* error);
    /// Frame n starts: its delta time and screen size (written only when they change).
    void BeginFrame(int64_t frame, float dt, int screenWidth, int screenHeight);
    void Event(int64_t frame, const InputEvent& e);
    /// The game's state checksum after frame n.
    void Check(int64_t frame, uint64_t checksum);
    void Close(int64_t frames, const nlohmann::json& summary);

private:
    std::FILE* file_ = nullptr;
    float lastDt_ = -1;
    int lastW_ = 0, lastH_ = 0;
};
