// The command line is a contract that tools and support scripts rely on: these tests run the real
// binary as a child process and look only at its exit code, its output and the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {
using Result = BinaryResult;

// Each test gets its own temporary folder, with the data folder's path inside it. data is built
// from work, so it must stay declared after it.
class CommandLineTest : public ::testing::Test {
protected:
    Result Run(std::vector<std::string> args) { return RunBinary(std::move(args), work.path()); }
    // A refused run may leave the folder itself, but nothing in it. The exists test comes first
    // because is_empty throws for a path that is not there.
    static bool EmptyOrAbsent(const std::string& dir) { return !fs::exists(dir) || fs::is_empty(dir); }

    TempDir work;
    const std::string data = work / "data";
};

TEST_F(CommandLineTest, HeadlessRunPrintsOneJsonSummary) {
    Result r = Run({"--headless", "--scene", "play", "--frames", "60", "--seed", "1", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This has to come before the next check: for empty output size() - 1 wraps round to the value
    // of npos, which is also what find returns, so no output at all would pass there.
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "stdout must hold the summary line only:\n" << r.out;
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object check then
    // reports.
    nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out;
    // The defaults here and below differ from the expected values, so a summary that lacks a key
    // fails instead of passing by chance.
    EXPECT_EQ(summary.value("scene", ""), "play");
    EXPECT_EQ(summary.value("frames", -1), 60);
}

TEST_F(CommandLineTest, PrefsRoundTripWithTheDataDirBeforeOrAfterTheWords) {
    struct Case {
        std::vector<std::string> set;
        std::string key, printed;
    };
    // The folder option stands before, after and between the words. 0.1 has no exact binary form,
    // so storing and printing it must still give back the short text. The string with a space is
    // one argument.
    const Case cases[] = {
        {{"--data-dir", data, "prefs", "set", "Money", "int", "5"}, "Money", "5"},
        {{"prefs", "set", "Score", "int", "-7", "--data-dir", data}, "Score", "-7"},
        {{"prefs", "--data-dir", data, "set", "Sound", "float", "0.25"}, "Sound", "0.25"},
        {{"prefs", "set", "Sensitivity", "float", "0.1", "--data-dir", data}, "Sensitivity", "0.1"},
        {{"prefs", "set", "currentAuthType", "string", "two words", "--data-dir", data},
         "currentAuthType",
         "two words"},
    };
    // The cases write to the same folder one after another, so the list below must hold the
    // entries of all five.
    for (const Case& c : cases) {
        Result set = Run(c.set);
        EXPECT_EQ(set.exitCode, 0) << set.err;
        EXPECT_EQ(set.out, "");
        for (const auto& get : {std::vector<std::string>{"prefs", "get", c.key, "--data-dir", data},
                                std::vector<std::string>{"--data-dir", data, "prefs", "get", c.key}}) {
            Result r = Run(get);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, c.printed + "\n") << c.key;
        }
    }
    Result list = Run({"prefs", "list", "--data-dir", data});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // The order is that of the bytes, not of writing: Sensitivity was set after Sound but comes
    // before it, and the small c sorts after the capitals.
    EXPECT_EQ(list.out,
              "Money int 5\nScore int -7\nSensitivity float 0.1\nSound float 0.25\n"
              "currentAuthType string two words\n");

    Result absent = Run({"prefs", "get", "NoSuchKey", "--data-dir", data});
    // Status 1 says that the key is not there, apart from the 2 of a refused command.
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out, "");
}

TEST_F(CommandLineTest, RefusedRunsExitTwoAndWriteNothing) {
    // The unnamed streams here are closed at the end of their statements, so the files are
    // complete before the binary starts.
    std::ofstream(work / "broken.json") << "{oops";
    std::ofstream(work / "wrong.json") << R"({"network": "wifi"})";
    fs::create_directories(work / "assets/terms");
    std::ofstream(work / "assets/terms/core.csv") << "Key,ru,en\nresult,Результат,Result\nshare,\"open\n";
    // Good terms, but a configuration without the rewarded ad unit.
    fs::create_directories(work / "assets2/terms");
    fs::create_directories(work / "assets2/config");
    std::ofstream(work / "assets2/terms/core.csv") << "Key,ru,en\nresult,Результат,Result\n";
    std::ofstream(work / "assets2/config/game.json") << R"({"ads": {"interstitialID": "i"}})";
    // Data files that must be refused, not end the process: numbers past a double, nesting past
    // any real file, a directory where a file belongs, a room layer named by a number.
    std::ofstream(work / "huge.json") << R"({"screen": 1e999})";
    // The expected error stands at column 65: 64 open brackets are accepted and the next one is
    // refused, long before the end of the 100000.
    std::ofstream(work / "deep.json") << std::string(100000, '[');
    fs::create_directories(work / "profile-dir.json");
    fs::create_directories(work / "assets3/terms");
    fs::create_directories(work / "assets3/config/game.json");
    std::ofstream(work / "assets3/terms/core.csv") << "Key,ru,en\nresult,Результат,Result\n";
    const fs::path realAssets = fs::path(NIGHTPAW_BINARY).parent_path() / "assets";
    fs::create_directories(work / "assets4/rooms");
    // Everything but the rooms is linked to the real assets. The rooms are copied as files,
    // because one of them is rewritten below and through a link the write would reach the real
    // one.
    for (const auto& e : fs::directory_iterator(realAssets))
        if (e.path().filename() != "rooms")
            fs::create_directory_symlink(e.path(), work / "assets4" / e.path().filename());
    for (const auto& e : fs::directory_iterator(realAssets / "rooms"))
        fs::copy_file(e.path(), work / "assets4/rooms" / e.path().filename());
    {
        auto room = nlohmann::json::parse(ReadWholeFile(work / "assets4/rooms/room_00.tmj"));
        room["layers"][0]["name"] = 5;
        std::ofstream(work / "assets4/rooms/room_00.tmj", std::ios::trunc) << room.dump();
    }
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the error line must name
    };
    // Some values look harmless once cut short: 4294967360 is 2^32 + 64, which in 32 bits would
    // pass for a width of 64, and 99999999999 does not fit a 32-bit int. /dev/zero never ends, so
    // it must be refused before it is read to its end.
    const Case cases[] = {
        {{"--headless", "--device", work / "huge.json"}, "huge.json: line 1, column 12: the number 1e999"},
        {{"--headless", "--device", work / "deep.json"}, "deep.json: line 1, column 65: nested deeper"},
        {{"--headless", "--device", work / "profile-dir.json"}, "profile-dir.json: is a directory"},
        {{"--headless", "--assets", work / "assets3"}, "game.json: is a directory"},
        {{"--headless", "--scene", "play", "--assets", work / "assets4"}, "room_00.tmj"},
        {{"--headless", "--frames", "9223372036854775807"}, "9223372036854775807"},
        {{"--headless", "--input", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--headless", "--input", work.path()}, "is a directory"},
        {{"--headless", "--window", "4294967360x100"}, "4294967360x100"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headless", "--frames", "many"}, "many"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--scene", "nowhere"}, "nowhere"},
        {{"--headless", "--device", work / "broken.json"}, "broken.json"},
        {{"--headless", "--device", work / "wrong.json"}, "wifi"},
        {{"--headless", "--device", work / "absent.json"}, "absent.json"},
        {{"--headless", "--assets", work / "assets"}, "core.csv:3:"},
        {{"--headless", "--assets", work / "assets2"}, "ads.rewardedID"},
        {{"prefs", "set", "Money", "int", "abc"}, "abc"},
        {{"prefs", "set", "Money", "int", "99999999999"}, "99999999999"},
        {{"prefs", "set", "Sound", "float", "nan"}, "nan"},
        {{"prefs", "set", "Money", "long", "5"}, "long"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data});
        Result r = Run(args);
        SCOPED_TRACE(args.front() + " ... " + c.named);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The cases share one data folder, so this also shows that no earlier case has written to
        // it.
        EXPECT_TRUE(EmptyOrAbsent(data)) << "a refused run wrote to " << data;
    }
    // An empty folder name must not fall back to the player's real store.
    Result r = Run({"--headless", "--data-dir", ""});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    r = Run({"prefs", "list", "--data-dir", ""});
    EXPECT_EQ(r.exitCode, 2);
}

// A run starts once its opening rooms are checked; the later tiers' files are checked behind it.
// One of them broken still ends the run as a broken start does: status 2, the file and the
// problem named, no summary.
TEST_F(CommandLineTest, ABrokenLaterRoomEndsTheRunAsABrokenStartDoes) {
    const fs::path realAssets = fs::path(NIGHTPAW_BINARY).parent_path() / "assets";
    fs::create_directories(work / "assets/rooms");
    for (const auto& e : fs::directory_iterator(realAssets))
        if (e.path().filename() != "rooms")
            fs::create_directory_symlink(e.path(), work / "assets" / e.path().filename());
    for (const auto& e : fs::directory_iterator(realAssets / "rooms"))
        fs::copy_file(e.path(), work / "assets/rooms" / e.path().filename());
    // The file stays valid JSON. Only the class of its first object is unknown, so the fault is
    // found when the room's content is checked, not when its text is parsed.
    auto room = nlohmann::json::parse(ReadWholeFile(work / "assets/rooms/room_30.tmj"));
    room["layers"][0]["objects"][0]["type"] = "Crate";
    std::ofstream(work / "assets/rooms/room_30.tmj", std::ios::trunc) << room.dump();

    // A run of one frame can be over before the later rooms have been checked, and must still wait
    // for the result. 600 frames leave more time for the fault to turn up during the run.
    for (const char* frames : {"1", "600"}) {
        Result r = Run({"--headless", "--scene", "play", "--frames", frames, "--assets", work / "assets",
                        "--data-dir", data});
        SCOPED_TRACE(std::string("--frames ") + frames);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("nightpaw: room_30.tmj: object"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("unknown class \"Crate\""), std::string::npos) << r.err;
    }
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder no/such/dir is never made, so the shot asked for at frame 2 cannot be saved.
    // Status 4 sets this failure apart from a refused start, which gives 2.
    Result r = Run({"--headless", "--frames", "3", "--screenshot", "2:" + (work / "no/such/dir/shot.png"),
                    "--data-dir", data});
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("a screenshot could not be written"), std::string::npos) << r.err;
}
}  // namespace

// --window is the screen --input pixels are given in: a tap on the pause button of a 1280 x 720
// screenshot pauses a 1280 x 720 run, and misses on the profile's 1920 x 1080 screen.
TEST(CommandLineWindow, InputPixelsAreThoseOfTheWindowGiven) {
    TempDir work;
    const std::string script = work / "tap.txt";
    // The press lasts from frame 30 to frame 32, so the pause has taken hold well before the run
    // ends at 60. The point lies 1280 − 1205 = 75 pixels from the right edge in the small window,
    // but 1920 − 1205 = 715 pixels from it on the profile's screen.
    std::ofstream(script) << "30 down 0 1205 75\n32 up 0 1205 75\n";
    for (bool window : {true, false}) {
        // Each run has its own data folder, w or n, so that nothing the first one stores can reach
        // the second.
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "play",
                                         "--frames",
                                         "60",
                                         "--seed",
                                         "1",
                                         "--input",
                                         script,
                                         "--data-dir",
                                         work / (window ? "w" : "n")};
        if (window) args.insert(args.end(), {"--window", "1280x720"});
        BinaryResult r = RunBinary(args, work.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
        // The default is the opposite of the expected value, so a summary without the key fails in
        // both rounds.
        EXPECT_EQ(summary.value("isPause", !window), window) << r.out;
    }
}
