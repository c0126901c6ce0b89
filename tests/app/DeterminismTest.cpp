// Same seed, same data, same input: the same run, frame for frame. These tests run the real binary
// the way CI and players' support do: the autoplay bot twice, a record and its replay, and a
// committed replay whose recorded summary must come out again.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    BinaryResult played = Run({"--scene", "play", "--frames", "900", "--seed", "3", "--autoplay",
                               "--data-dir", work / "w", "--record", rep});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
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

TEST_F(Determinism, TheStrongBotStillPlaysTheCommittedRun) {
    // Replays check the game; this checks the bot: playing the committed run's seed again, the
    // strong bot must push the very same touches, frame for frame, so a change meant only to make
    // it cheaper cannot change a decision unseen. Recorded with tools/record-replays.sh (same
    // device and store as here); re-record it when the game or the bot changes on purpose.
    const std::string device = work / "device.json";
    std::ofstream(device) << R"({"platform":"android","screen":[1920,1080],"systemLanguage":"en",)"
                             R"("network":"local","localTime":"2026-12-05T10:00:00",)"
                             R"("ads":{"rewarded":"reward","interstitial":"loads"}})";
    ASSERT_EQ(Run({"prefs", "set", "IsTutorOn", "int", "0", "--data-dir", work / "s"}).exitCode, 0);
    const std::string rep = work / "strong.rep";
    BinaryResult played =
        Run({"--headless", "--scene", "play", "--frames", "3600", "--seed", "5", "--autoplay", "3",
             "--device", device, "--data-dir", work / "s", "--record", rep});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string committed =
        ReadWholeFile(NIGHTPAW_SOURCE_DIR "/tests/data/replays/autoplay-strong.rep");
    const std::string fresh = ReadWholeFile(rep);
    ASSERT_FALSE(committed.empty());
    if (fresh != committed) {
        // Name the first line that differs: the frame where the bot (or the game) went another way.
        size_t at = 0;
        while (at < fresh.size() && at < committed.size() && fresh[at] == committed[at]) ++at;
        const size_t line = fresh.rfind('\n', at) == std::string::npos ? 0 : fresh.rfind('\n', at) + 1;
        ADD_FAILURE() << "the bot's run differs from the committed one at: "
                      << fresh.substr(line, fresh.find('\n', line) - line)
                      << " (committed: " << committed.substr(line, committed.find('\n', line) - line) << ")";
    }
}

TEST_F(Determinism, AReplayThatDoesNotFitIsRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::string deep = "nightpaw-replay 1\ndevice " + std::string(100000, '[') + "\nend 5\n";
    const std::vector<Case> cases = {
        {"nightpaw-replay 3\nend 5\n", "rep:1: replay version '3' is not supported"},
        {"nightpaw-replay 2\ncheck 60 xyz\nend 5\n", "rep:2: 'check' needs FRAME and a checksum"},
        {"nightpaw-replay 1\nseed 1\n5 down 0 1\nend 5\n", "rep:3:"},
        {"nightpaw-replay 1\nseed 1\nscene play\n", "no 'end' line"},
        {"nightpaw-replay 1\nwobble 3\nend 5\n", "rep:2: unknown record 'wobble'"},
        // Numbers past a double, past the longest run, and nesting that would overflow the stack.
        {"nightpaw-replay 1\ndevice {\"screen\": 1e999}\nend 5\n",
         "rep:2: 'device' line 1, column 12: the number 1e999 is out of range"},
        {"nightpaw-replay 1\nsummary 1e999\nend 5\n", "rep:2: 'summary' line 1, column 1: the number"},
        {"nightpaw-replay 1\nend 9223372036854775807\n",
         "rep:2: 'end' needs the number of frames, from 1 to"},
        {deep.c_str(), "rep:2: 'device' line 1, column 65: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string path = work / "bad.rep";
        std::ofstream(path) << c.text;
        BinaryResult r = Run({"--replay", path});
        EXPECT_EQ(r.exitCode, 2) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err.substr(0, 300);
    }
}

TEST_F(Determinism, EveryStoreTheGameCanHoldRecordsAndReplays) {
    // Keys with spaces and line breaks, a string that is not UTF-8, a subnormal float: whatever the
    // store holds, the record escapes it and the replay reads it back.
    const std::string data = work / "odd";
    const std::vector<std::vector<std::string>> sets = {
        {"two words", "int", "5"},       {"line\nbreak", "string", "a\nb"}, {"Nick", "string", "caf\xc3"},
        {"\xff\xfe", "string", "\xff"},  {"Tiny", "float", "1e-40"},        {"\"quoted", "int", "1"},
        {"hex:41", "string", "not hex"},
    };
    for (auto set : sets) {
        set.insert(set.begin(), {"prefs", "set"});
        set.insert(set.end(), {"--data-dir", data});
        BinaryResult r = Run(set);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const std::string before = Run({"prefs", "list", "--data-dir", data}).out;
    const std::string rep = work / "odd.rep";
    BinaryResult played = Run({"--headless", "--scene", "play", "--frames", "120", "--seed", "5",
                               "--data-dir", data, "--record", rep});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    BinaryResult replayed = Run({"--replay", rep});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    EXPECT_NE(before.find("Tiny float 1e-40"), std::string::npos) << before;
}

TEST_F(Determinism, AKilledReplaysThrowAwayStoreIsRemovedByTheNextReplay) {
    // A replay killed mid-run cannot remove its copy of the store; the next one removes it.
    const std::string tmp = work / "tmp";
    std::filesystem::create_directories(tmp);
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string stale = tmp + "/nightpaw-replay-" + std::to_string(gone) + "-AbCdEf";
    const std::string alive = tmp + "/nightpaw-replay-" + std::to_string(getpid()) + "-AbCdEf";
    for (const auto& d : {stale, alive}) {
        std::filesystem::create_directories(d);
        std::ofstream(d + "/prefs.sqlite") << "x";
    }
    setenv("TMPDIR", tmp.c_str(), 1);
    BinaryResult r = Run({"--replay", NIGHTPAW_SOURCE_DIR "/tests/data/replays/autoplay-death.rep"});
    unsetenv("TMPDIR");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(alive)) << "a running replay's folder is left alone";
    size_t left = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp)) left += e.path() != alive;
    EXPECT_EQ(left, 0u) << "the replay removes its own folder too";
}
