// Start-up as a player meets it: the whole game process, from the spawn to its first frame, with
// cold process state (a fresh process every iteration; the system's file cache stays warm).
//   BM_ProcessStartupHeadless  `nightpaw --headless --frames 1`: spawn to the summary on stdout (the
//     start-up, the first frame and the store's flush; a headless run has no screen to wait for).
//   BM_ProcessStartupWindowed  `nightpaw --window 1280x720 --frames 1`: spawn to the log line the
//     window's first presented frame writes (SDL_RenderPresent returned on the first screen,
//     complete), on the display in $DISPLAY (tools/bench.sh starts Xvfb when there is none), or,
//     without a display, SDL's offscreen video driver (the `offscreen` counter says which). The
//     window's teardown that follows is no part of what a player waits for: `summary_ms` is the
//     time to the summary (the teardown and the store's flush included). The backdrop's layers are
//     in the picture cache (XDG_CACHE_HOME, a folder of the benchmark's) from an untimed launch
//     before, as every start but the first finds them.
//   BM_ProcessStartupWindowedFirstLaunch  the same with an empty picture cache every time, as the
//     first start after installing (or after the cache was deleted) rasterises the layers.
//   BM_ProcessStartupWindowedMenu  the same as BM_ProcessStartupWindowed into the menu, the
//     scene a player's start shows first (the scene the command line names by default).
// Both report `exit_ms`, the time to the process's end. Each runs one frame of the play scene
// against a store in a temporary folder.
//   BM_LoadRooms  the largest part of the headless start that is the game's own work: reading and
//     checking every room file (on several threads); real time, and the process's CPU time.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "scenes/RoomLoader.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

struct Launch {
    double toSummaryMs = -1;  // the first bytes on stdout
    double toMarkerMs = -1;   // the first stderr line holding the marker
    double toExitMs = -1;
    int status = -1;
};

/// Runs the game to its end; with a `marker`, stderr is read too and the time of the first line
/// holding it is taken (stderr goes to /dev/null otherwise).
Launch Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
           const std::string& marker) {
    Launch out;
    int outFd[2];
    int errFd[2] = {-1, -1};
    if (pipe(outFd) != 0) return out;
    if (!marker.empty() && pipe(errFd) != 0) {
        close(outFd[0]);
        close(outFd[1]);
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, outFd[0]);
    if (marker.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, errFd[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errFd[0]);
    }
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
    close(outFd[1]);
    if (errFd[1] >= 0) close(errFd[1]);
    if (rc != 0) {
        close(outFd[0]);
        if (errFd[0] >= 0) close(errFd[0]);
        return out;
    }
    auto since = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    // Both pipes are read as they fill (a full one would stall the game), until both are closed.
    std::string errText;
    std::vector<pollfd> fds{{outFd[0], POLLIN, 0}};
    if (errFd[0] >= 0) fds.push_back({errFd[0], POLLIN, 0});
    char buf[4096];
    while (!fds.empty()) {
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (size_t i = 0; i < fds.size();) {
            ssize_t n = fds[i].revents ? read(fds[i].fd, buf, sizeof buf) : 1;
            if (fds[i].revents && n > 0) {
                if (fds[i].fd == outFd[0] && out.toSummaryMs < 0) out.toSummaryMs = since();
                if (fds[i].fd == errFd[0] && out.toMarkerMs < 0) {
                    errText.append(buf, static_cast<size_t>(n));
                    if (errText.find(marker) != std::string::npos) out.toMarkerMs = since();
                }
            }
            if (fds[i].revents && n <= 0) {
                close(fds[i].fd);
                fds.erase(fds.begin() + static_cast<ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    out.toExitMs = since();
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// Times `args` from the spawn to the summary on stdout, or to the first stderr line holding
/// `marker` when one is given; `beforeEach` runs before every launch, untimed.
void Measure(benchmark::State& state, std::vector<std::string> args, const std::vector<std::string>& env,
             const std::string& marker = {}, const std::function<void()>& beforeEach = {},
             const std::string& scene = "play") {
    TempFolder folder("startup");
    args.insert(args.end(), {"--frames", "1", "--scene", scene, "--seed", "3", "--data-dir", folder.path()});
    std::vector<double> exits, summaries;
    for (auto _ : state) {
        if (beforeEach) {
            state.PauseTiming();
            beforeEach();
            state.ResumeTiming();
        }
        Launch l = Run(args, env, marker);
        if (l.status != 0 || l.toSummaryMs < 0) {
            state.SkipWithError(
                ("the game did not run: " + args[0] + " (status " + std::to_string(l.status) + ")").c_str());
            return;
        }
        if (!marker.empty() && l.toMarkerMs < 0) {
            state.SkipWithError(("the game never logged '" + marker + "'").c_str());
            return;
        }
        state.SetIterationTime((marker.empty() ? l.toSummaryMs : l.toMarkerMs) * 1e-3);
        exits.push_back(l.toExitMs);
        summaries.push_back(l.toSummaryMs);
    }
    state.counters["exit_ms"] = Median(exits);
    if (!marker.empty()) state.counters["summary_ms"] = Median(summaries);
}

void BM_ProcessStartupHeadless(benchmark::State& state) {
    Measure(state, {NIGHTPAW_BINARY, "--headless"}, {});
}
BENCHMARK(BM_ProcessStartupHeadless)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The windowed start into `scene` with a picture cache of its own: `firstLaunch` empties it
/// before every launch, otherwise one untimed launch fills it first.
void Windowed(benchmark::State& state, bool firstLaunch, const std::string& scene = "play") {
    const char* display = std::getenv("DISPLAY");
    bool offscreen = !display || !*display;
    state.counters["offscreen"] = offscreen ? 1 : 0;
    TempFolder cache("pictures");
    std::vector<std::string> env{"XDG_CACHE_HOME=" + cache.path()};
    if (offscreen) env.push_back("SDL_VIDEODRIVER=offscreen");
    const std::vector<std::string> args{NIGHTPAW_BINARY, "--window", "1280x720"};
    const std::string marker = "SDL: first frame presented";
    auto empty = [&cache] {
        std::error_code ec;
        std::filesystem::remove_all(cache.path(), ec);
    };
    if (!firstLaunch) {
        TempFolder data("warm-up");
        Run({NIGHTPAW_BINARY, "--window", "1280x720", "--frames", "1", "--scene", scene, "--data-dir",
             data.path()},
            env, marker);
    }
    Measure(state, args, env, marker, firstLaunch ? std::function<void()>(empty) : std::function<void()>(),
            scene);
}

void BM_ProcessStartupWindowed(benchmark::State& state) {
    Windowed(state, false);
}
BENCHMARK(BM_ProcessStartupWindowed)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStartupWindowedFirstLaunch(benchmark::State& state) {
    Windowed(state, true);
}
BENCHMARK(BM_ProcessStartupWindowedFirstLaunch)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ProcessStartupWindowedMenu(benchmark::State& state) {
    Windowed(state, false, "menu");
}
BENCHMARK(BM_ProcessStartupWindowedMenu)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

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
