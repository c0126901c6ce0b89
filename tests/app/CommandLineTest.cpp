// The command line is a contract that tools and support scripts rely on: these tests run the real
// binary as a child process and look only at its exit code, its output and the data folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/core/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommandLineTest : public ::testing::Test {
protected:
    Result Run(std::vector<std::string> args) {
        args.insert(args.begin(), NIGHTPAW_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = work / "stdout", err = work / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Result r;
        int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return r;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }
    static bool EmptyOrAbsent(const std::string& dir) { return !fs::exists(dir) || fs::is_empty(dir); }

    TempDir work;
    const std::string data = work / "data";
};

TEST_F(CommandLineTest, HeadlessRunPrintsOneJsonSummary) {
    Result r = Run({"--headless", "--scene", "play", "--frames", "60", "--seed", "1", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "stdout must hold the summary line only:\n" << r.out;
    nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary.value("scene", ""), "play");
    EXPECT_EQ(summary.value("frames", -1), 60);
}

TEST_F(CommandLineTest, PrefsRoundTripWithTheDataDirBeforeOrAfterTheWords) {
    struct Case {
        std::vector<std::string> set;
        std::string key, printed;
    };
    const Case cases[] = {
        {{"--data-dir", data, "prefs", "set", "Money", "int", "5"}, "Money", "5"},
        {{"prefs", "set", "Score", "int", "-7", "--data-dir", data}, "Score", "-7"},
        {{"prefs", "--data-dir", data, "set", "Sound", "float", "0.25"}, "Sound", "0.25"},
        {{"prefs", "set", "Sensitivity", "float", "0.1", "--data-dir", data}, "Sensitivity", "0.1"},
        {{"prefs", "set", "currentAuthType", "string", "two words", "--data-dir", data},
         "currentAuthType",
         "two words"},
    };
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
    EXPECT_EQ(list.out,
              "Money int 5\nScore int -7\nSensitivity float 0.1\nSound float 0.25\n"
              "currentAuthType string two words\n");

    Result absent = Run({"prefs", "get", "NoSuchKey", "--data-dir", data});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out, "");
}

TEST_F(CommandLineTest, RefusedRunsExitTwoAndWriteNothing) {
    std::ofstream(work / "broken.json") << "{oops";
    std::ofstream(work / "wrong.json") << R"({"network": "wifi"})";
    fs::create_directories(work / "assets/terms");
    std::ofstream(work / "assets/terms/core.csv") << "Key,ru,en\nresult,Результат,Result\nshare,\"open\n";
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the error line must name
    };
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headless", "--frames", "many"}, "many"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--scene", "nowhere"}, "nowhere"},
        {{"--headless", "--device", work / "broken.json"}, "broken.json"},
        {{"--headless", "--device", work / "wrong.json"}, "wifi"},
        {{"--headless", "--device", work / "absent.json"}, "absent.json"},
        {{"--headless", "--assets", work / "assets"}, "core.csv:3:"},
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
        EXPECT_TRUE(EmptyOrAbsent(data)) << "a refused run wrote to " << data;
    }
}
}  // namespace
