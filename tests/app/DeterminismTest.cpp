// Same seed, same data, same input: the same run, frame for frame. These tests run the real binary
// the way CI and players' support do: the autoplay bot twice, a record and its replay, and a
// committed replay whose recorded summary must come out again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {
class Determinism : public ::testing::Test {
protected:
    BinaryResult Run(std::vector<std::string> args) { return RunBinary(std::move(args), work.path()); }
    TempDir work;
};
}  // namespace

TEST_F(Determinism, TwoAutoplayRunsWithOneSeedPrintTheSameSummary) {
    std::vector<std::string> args = {"--headless", "--scene", "play", "--frames",
                                     "2400",       "--seed",  "11",   "--autoplay"};
    auto a = args, b = args;
    a.insert(a.end(), {"--data-dir", work / "a"});
    b.insert(b.end(), {"--data-dir", work / "b"});
    BinaryResult first = Run(a), second = Run(b);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"state\""), std::string::npos);
}

TEST_F(Determinism, ARecordedRunReplaysToTheSameSummary) {
    const std::string rep = work / "run.rep";
    BinaryResult played = Run({"--headless", "--scene", "play", "--frames", "1800", "--seed", "4",
                               "--autoplay", "2", "--data-dir", work / "d", "--record", rep});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    BinaryResult replayed = Run({"--replay", rep});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(Determinism, AReplayThatDriftsNamesTheFirstSecondWhoseStateDiffers) {
    // A drift that the summary cannot show (here: a tampered checksum) is still caught, at the
    // frame where it starts.
    const std::string rep = work / "run.rep";
    ASSERT_EQ(Run({"--headless", "--scene", "play", "--frames", "600", "--seed", "4", "--autoplay", "1",
                   "--data-dir", work / "d", "--record", rep})
                  .exitCode,
              0);
    std::string text = ReadWholeFile(rep);
    const size_t at = text.find("check 300 ");
    ASSERT_NE(at, std::string::npos) << "no state checksum at frame 300";
    ASSERT_NE(text.find("check 240 "), std::string::npos);
    text[at + 10] = text[at + 10] == '0' ? '1' : '0';
    std::ofstream(rep) << text;
    BinaryResult replayed = Run({"--replay", rep});
    EXPECT_EQ(replayed.exitCode, 3);
    EXPECT_NE(replayed.err.find("after frame 300 is not as recorded"), std::string::npos) << replayed.err;
}

TEST_F(Determinism, AWindowedRunReplaysHeadlessToTheSameSummary) {
    // The windowed loop measures its frame times; the replay steps the very same ones.
    const std::string rep = work / "window.rep";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // In the sanitizer build, the video driver's libraries leak a few strings at exit that are not
    // ours to free; the leak check would fail the windowed child for them.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan.empty() ? "detect_leaks=0" : asan + ":detect_leaks=0").c_str(), 1);
    BinaryResult played = Run({"--scene", "play", "--frames", "900", "--seed", "3", "--autoplay",
                               "--data-dir", work / "w", "--record", rep});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    if (asan.empty()) {
        unsetenv("ASAN_OPTIONS");
    } else {
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
    }
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_NE(ReadWholeFile(rep).find("services windowed"), std::string::npos)
        << "the run did not open a window";
    BinaryResult replayed = Run({"--replay", rep});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(Determinism, TheCommittedReplayStillEndsAsRecorded) {
    // Recorded with tools/record-replays.sh; re-record it when the game's rules change on purpose.
    BinaryResult r = Run({"--replay", NIGHTPAW_SOURCE_DIR "/tests/data/replays/autoplay-death.rep"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(Determinism, AReplayThatDoesNotFitIsRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"nightpaw-replay 3\nend 5\n", "rep:1: replay version '3' is not supported"},
        {"nightpaw-replay 2\ncheck 60 xyz\nend 5\n", "rep:2: 'check' needs FRAME and a checksum"},
        {"nightpaw-replay 1\nseed 1\n5 down 0 1\nend 5\n", "rep:3:"},
        {"nightpaw-replay 1\nseed 1\nscene play\n", "no 'end' line"},
        {"nightpaw-replay 1\nwobble 3\nend 5\n", "rep:2: unknown record 'wobble'"},
    };
    for (const Case& c : cases) {
        const std::string path = work / "bad.rep";
        std::ofstream(path) << c.text;
        BinaryResult r = Run({"--replay", path});
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}
