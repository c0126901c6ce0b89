// Start-up as a player meets it: the whole game process, from the spawn to its first frame, with
// cold process state (a fresh process every iteration; the system's file cache stays warm). The
// game runs one frame of the play scene against a store in a temporary folder and prints its
// summary at once: the benchmark's time is spawn to that summary on stdout (start-up, the first
// frame and the store's flush); `exit_ms` adds the teardown.
//   BM_ProcessStartupHeadless  `nightpaw --headless --frames 1`
//   BM_ProcessStartupWindowed  `nightpaw --window 1280x720 --frames 1`: the first windowed frame
//     on the display in $DISPLAY (tools/bench.sh starts Xvfb when there is none), or, without a
//     display, SDL's offscreen video driver (the `offscreen` counter says which).
//   BM_LoadRooms  the largest part of the headless start that is the game's own work: reading and
//     checking every room file (on several threads); real time, and the process's CPU time.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "scenes/RoomLoader.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

struct Launch {
    double toSummaryMs = -1;
    double toExitMs = -1;
    int status = -1;
};

Launch Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    Launch out;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const auto& e : extraEnv) envText.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    auto t0 = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return out;
    }
    char buf[4096];
    ssize_t n = 0;
    bool first = true;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0)
        if (first) {
            out.toSummaryMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            first = false;
        }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(benchmark::State& state, std::vector<std::string> args, const std::vector<std::string>& env) {
    TempFolder folder("startup");
    args.insert(args.end(), {"--frames", "1", "--scene", "play", "--seed", "3", "--data-dir", folder.path()});
    std::vector<double> exits;
    for (auto _ : state) {
        Launch l = Run(args, env);
        if (l.status != 0 || l.toSummaryMs < 0) {
            state.SkipWithError(
                ("the game did not run: " + args[0] + " (status " + std::to_string(l.status) + ")").c_str());
            return;
        }
        state.SetIterationTime(l.toSummaryMs * 1e-3);
        exits.push_back(l.toExitMs);
    }
    state.counters["exit_ms"] = Median(exits);
}

void BM_ProcessStartupHeadless(benchmark::State& state) {
    Measure(state, {NIGHTPAW_BINARY, "--headless"}, {});
}
BENCHMARK(BM_ProcessStartupHeadless)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStartupWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    bool offscreen = !display || !*display;
    state.counters["offscreen"] = offscreen ? 1 : 0;
    Measure(state, {NIGHTPAW_BINARY, "--window", "1280x720"},
            offscreen ? std::vector<std::string>{"SDL_VIDEODRIVER=offscreen"} : std::vector<std::string>{});
}
BENCHMARK(BM_ProcessStartupWindowed)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_LoadRooms(benchmark::State& state) {
    const std::string folder = std::string(NIGHTPAW_ASSETS) + "/rooms";
    std::vector<RoomLoader::Room> rooms;
    std::string error;
    for (auto _ : state) {
        if (!RoomLoader::LoadFolder(folder, rooms, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(rooms.data());
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
}
BENCHMARK(BM_LoadRooms)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}  // namespace
