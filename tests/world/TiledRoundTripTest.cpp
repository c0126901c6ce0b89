/*
 * Exports each committed room through the Tiled editor into a temporary folder, then loads both
 * folders with RoomLoader and compares them object by object. FindTiled() locates the editor and
 * RunTool() starts it, and later the Python checker, as child processes that write to one log.
 * Without the editor the test is skipped, not failed. The committed rooms are only read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/RoomLoader.h"
#include "tests/core/TempDir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path roomsDir = fs::path(NIGHTPAW_SOURCE_DIR) / "assets/rooms";

/// The level editor's binary on PATH, or "" when it is not installed.
std::string FindTiled() {
    const char* path = std::getenv("PATH");
    // A missing PATH is read as an empty string, because constructing the stream from a null
    // pointer is undefined.
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry means the current directory by Unix convention.
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / "tiled";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

/// Runs `args` (the program found on PATH) without a display, its output appended to `log`; its
/// exit status (-1 when it cannot start).
int RunTool(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which is taken by value so that they are
    // writable and live until the child has started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The offscreen setting goes in first and an inherited one is left out, so the child sees the
    // variable once.
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    // Collected only when `env` is complete: growing that vector moves its strings and would leave
    // earlier pointers dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output and errors are opened separately, so O_APPEND is what keeps them, and successive
    // runs, from overwriting each other.
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as in a shell: signal 9 gives 137.
    // That is never 0, so a crash cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Every committed room, opened and saved again by the level editor Debian 12 packages (Tiled 1.8),
// still loads, with the same objects: a designer on a fresh machine can edit the rooms.
TEST(RoomFiles, ThePackagedLevelEditorSavesEveryRoomSoTheGameStillLoadsIt) {
    std::string tiled = FindTiled();
    if (tiled.empty())
        GTEST_SKIP() << "the level editor is not installed (tools/install-deps.sh installs Debian's "
                        "\"tiled\"): the rooms' round trip through it is not checked here";
    TempDir temp;
    fs::path out = fs::path(temp.path()) / "rooms";
    fs::create_directories(out);
    const std::string log = temp / "tiled.log";
    for (const auto& entry : fs::directory_iterator(roomsDir)) {
        if (entry.path().extension() != ".tmj") continue;
        std::string name = entry.path().filename().string();
        ASSERT_EQ(RunTool({tiled, "--export-map", "json", entry.path().string(), (out / name).string()}, log), 0)
            << name << ": " << tiled << " --export-map failed; its output is in " << log;
    }

    std::vector<RoomLoader::Room> before, after;
    std::string error;
    ASSERT_TRUE(RoomLoader::LoadFolder(roomsDir.string(), before, error)) << error;
    ASSERT_TRUE(RoomLoader::LoadFolder(out.string(), after, error)) << "saved by " << tiled << ":\n" << error;
    // The designers' checker reads the editor's files the same way.
    EXPECT_EQ(RunTool({"python3", std::string(NIGHTPAW_SOURCE_DIR) + "/tools/check_rooms.py", out.string()}, log),
              0)
        << "tools/check_rooms.py refuses the rooms saved by " << tiled << "; see " << log;
    // Rooms and objects are paired by index, so both sizes must match before anything is compared.
    ASSERT_EQ(after.size(), before.size());
    for (size_t r = 0; r < before.size(); ++r) {
        ASSERT_EQ(after[r].objects.size(), before[r].objects.size()) << before[r].file;
        for (size_t i = 0; i < before[r].objects.size(); ++i) {
            const auto& a = before[r].objects[i];
            const auto& b = after[r].objects[i];
            // Positions and damage are compared exactly, so the editor may not round them even
            // slightly. Actions are compared by number only, not by content.
            EXPECT_EQ(b.id, a.id) << before[r].file;
            EXPECT_EQ(b.cls, a.cls) << before[r].file << " object " << a.id;
            EXPECT_EQ(b.position.x, a.position.x) << before[r].file << " object " << a.id;
            EXPECT_EQ(b.position.y, a.position.y) << before[r].file << " object " << a.id;
            EXPECT_EQ(b.damage, a.damage) << before[r].file << " object " << a.id;
            EXPECT_EQ(b.sprite, a.sprite) << before[r].file << " object " << a.id;
            EXPECT_EQ(b.actions.size(), a.actions.size()) << before[r].file << " object " << a.id;
        }
    }
}
