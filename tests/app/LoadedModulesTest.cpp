// The libraries a run of the real binary loads: a process maps only what it uses. A headless run
// is stopped after a frame (NIGHTPAW_STOP_AFTER_FRAME) and its /proc/PID/maps read while it
// waits; then it is let go and must end normally. And the game without its modules beside it:
// every feature that needs one says which is missing, and the run goes on.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ModuleLoader.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

/// What a run had mapped when it stopped after `frame`, and how it ended once let go.
struct StoppedRun {
    std::string maps;
    int exitCode = -1;
    bool Has(const std::string& part) const { return maps.find(part) != std::string::npos; }
};

StoppedRun RunStoppedAfter(int frame, std::vector<std::string> args) {
    StoppedRun r;
    args.insert(args.begin(), NIGHTPAW_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("NIGHTPAW_STOP_AFTER_FRAME=" + std::to_string(frame));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return r;
    }
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        r.maps = ReadWholeFile("/proc/" + std::to_string(pid) + "/maps");
        kill(pid, SIGCONT);
        waitpid(pid, &status, 0);
    } else {
        ADD_FAILURE() << "the run ended before frame " << frame << " instead of stopping there";
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

const std::vector<std::string> kSdl = {"nightpaw-sdl.so", "libSDL2-2.0.so", "libSDL2_ttf"};
// The audio output comes with a window only, not with a screenshot.
const std::vector<std::string> kAudio = {"nightpaw-audio.so", "libSDL2_mixer"};
const std::vector<std::string> kVideo = {"nightpaw-video.so", "libavformat", "libavcodec", "libswscale"};
const std::vector<std::string> kHttp = {"nightpaw-http.so", "libcurl"};

TEST(LoadedModules, AHeadlessRunLoadsNeitherSdlNorVideoNorCurlUnlessItWritesScreenshots) {
#ifdef NIGHTPAW_EMULATOR
    GTEST_SKIP() << "the emulator's own mappings stand between the test and the game's";
#endif
    TempDir work;
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        bool sdl;
    };
    const Case cases[] = {
        {"a play run", {"--scene", "play"}, false},
        {"a menu run", {"--scene", "menu"}, false},
        {"a run with a screenshot", {"--scene", "play", "--screenshot", "1:" + work / "shot.png"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", work / "data"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        StoppedRun run = RunStoppedAfter(2, args);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_TRUE(run.Has("libsqlite3")) << "the maps were not read:\n" << run.maps;
        for (const auto& lib : kSdl) EXPECT_EQ(run.Has(lib), c.sdl) << lib;
        for (const auto& lib : kAudio) EXPECT_FALSE(run.Has(lib)) << lib;
        for (const auto& lib : kVideo) EXPECT_FALSE(run.Has(lib)) << lib;
        for (const auto& lib : kHttp) EXPECT_FALSE(run.Has(lib)) << lib;
    }
    EXPECT_TRUE(fs::exists(work / "shot.png"));
}

// The executable alone in a folder (its modules are looked for beside it, nowhere else): a
// screenshot fails with exit status 4 and names the missing module, a window falls back to a
// headless run, and the headless game itself plays on as ever; a window without its audio
// output's module plays silent.
TEST(LoadedModules, WithoutItsModulesTheGameSaysWhichIsMissingAndRunsOn) {
#ifdef NIGHTPAW_EMULATOR
    GTEST_SKIP() << "the emulator runs the binary from its build folder only";
#endif
    TempDir work;
    const std::string alone = work / "nightpaw";
    std::error_code ec;
    fs::create_hard_link(NIGHTPAW_BINARY, alone, ec);
    if (ec) fs::copy_file(NIGHTPAW_BINARY, alone, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string assets = std::string(NIGHTPAW_SOURCE_DIR) + "/assets";
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--frames", "2", "--assets", assets, "--data-dir", work / "data"});
        args.insert(args.begin(), alone);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = work / "stdout", err = work / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("SDL_VIDEODRIVER=offscreen");  // a window is possible, were SDL there
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        BinaryResult r;
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&files);
        r.out = ReadWholeFile(out);
        r.err = ReadWholeFile(err);
        return r;
    };
    const std::string missingSdl = "cannot load the module '" + work / "nightpaw-sdl.so" + "'";

    BinaryResult shot = run({"--headless", "--scene", "play", "--screenshot", "1:" + work / "shot.png"});
    EXPECT_EQ(shot.exitCode, 4) << shot.err;
    EXPECT_NE(shot.err.find(missingSdl), std::string::npos) << shot.err;
    EXPECT_NE(shot.out.find("\"frames\":2"), std::string::npos) << "the run played on: " << shot.out;
    EXPECT_FALSE(fs::exists(work / "shot.png"));

    BinaryResult windowed = run({"--window", "640x360", "--scene", "menu"});
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_NE(windowed.err.find(missingSdl + ": "), std::string::npos) << windowed.err;
    EXPECT_NE(windowed.err.find("running headless"), std::string::npos) << windowed.err;
    EXPECT_NE(windowed.out.find("\"frames\":2"), std::string::npos) << windowed.out;

    BinaryResult headless = run({"--headless", "--scene", "play"});
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.err.find("module"), std::string::npos) << "nothing was missing: " << headless.err;

    // With the window's module but not its audio output's, the window plays silent.
    const std::string sdlModule = (fs::path(NIGHTPAW_BINARY).parent_path() / "nightpaw-sdl.so").string();
    fs::create_hard_link(sdlModule, work / "nightpaw-sdl.so", ec);
    if (ec) fs::copy_file(sdlModule, work / "nightpaw-sdl.so", ec);
    ASSERT_FALSE(ec) << ec.message();
    BinaryResult silent = run({"--window", "640x360", "--scene", "menu"});
    EXPECT_EQ(silent.exitCode, 0) << silent.err;
    EXPECT_NE(silent.err.find("SDL: first frame presented"), std::string::npos) << silent.err;
    EXPECT_NE(silent.err.find("AUDIO: cannot load the module '" + work / "nightpaw-audio.so" + "'"),
              std::string::npos)
        << silent.err;
    EXPECT_NE(silent.err.find("the game plays silent"), std::string::npos) << silent.err;
}

// The loader takes plain file names from the game only, and says what failed.
TEST(LoadedModules, TheLoaderNamesWhatItCouldNotLoad) {
    struct Case {
        std::string file;
        const char* symbol;
        std::string error;
    };
    const std::string folder = ModuleLoader::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    const Case cases[] = {
        {"../nightpaw-video.so", "nightpaw_video_decoder_new",
         "module '../nightpaw-video.so' is not a plain file name"},
        {"/usr/lib/x.so", "x", "is not a plain file name"},
        {"", "x", "is not a plain file name"},
        {"nightpaw-none.so", "x", "cannot load the module '" + folder + "/nightpaw-none.so': "},
        {"nightpaw-video.so", "no_such_entry", "the module 'nightpaw-video.so' has no 'no_such_entry'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_EQ(ModuleLoader::Find(c.file, c.symbol, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_NE(ModuleLoader::Find("nightpaw-video.so", "nightpaw_video_decoder_new", &error), nullptr)
        << error;
}

}  // namespace
