// What a player hears from the windowed game, recorded through SDL's disk audio driver (the mixer
// writes its output to a file instead of a sound card): the music plays under the menu and under
// a run from their first second, not only the effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {
// The mixer's output format (SdlAudioOutput opens MIX_DEFAULT_FREQUENCY, 16-bit, stereo).
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kWindowSeconds = 0.1;
// Well above the mixer's silence (0) and well below the music at full volume (RMS ~2000 to 4000).
constexpr double kHeardRms = 300;

/// The share of 0.1 s windows of a raw 16-bit recording whose loudness is above kHeardRms, and
/// the number of windows.
std::pair<double, size_t> HeardShare(const std::string& raw) {
    std::vector<int16_t> samples(raw.size() / sizeof(int16_t));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(int16_t));
    const size_t window = static_cast<size_t>(kRate * kChannels * kWindowSeconds);
    size_t windows = 0, heard = 0;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(samples[i]) * double(samples[i]);
        ++windows;
        heard += std::sqrt(sum / double(window)) > kHeardRms ? 1 : 0;
    }
    return {windows ? double(heard) / double(windows) : 0.0, windows};
}

struct WindowedAudio : ::testing::Test {
    TempDir work;

    WindowedAudio() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
    }
    ~WindowedAudio() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    /// Runs the windowed game on `scene` for `frames` and returns what the mixer wrote.
    std::string Record(const std::string& scene, int frames) {
        const std::string file = work / (scene + ".raw");
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        BinaryResult r = RunBinary({"--scene", scene, "--frames", std::to_string(frames), "--seed", "5",
                                    "--data-dir", work / "data"},
                                   work.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (r.err.find("no audio device") != std::string::npos) return {};
        return ReadWholeFile(file);
    }
};
}  // namespace

TEST_F(WindowedAudio, TheMusicIsHeardInTheMenuAndInARun) {
    for (const char* scene : {"menu", "play"}) {
        // The device opens once the first frame is on the window, and a run's frames go faster
        // than 60 a second: 360 frames give the recording well over the 5 windows it needs.
        std::string raw = Record(scene, 360);
        if (raw.empty())
            GTEST_SKIP() << "SDL's disk audio driver wrote nothing here; the music cannot be recorded";
        auto [share, windows] = HeardShare(raw);
        ASSERT_GE(windows, 5u) << scene << ": the recording is too short";
        // Effects are short and rare in an untouched run; the music fills nearly every window.
        EXPECT_GE(share, 0.9) << scene << ": the music is heard in " << share * 100 << " % of " << windows
                              << " windows of 0.1 s";
    }
}
