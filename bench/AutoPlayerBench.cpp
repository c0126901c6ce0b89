// What the bot costs per frame at its strongest level on a busy run: its look at the screen, its
// plan over the grid of cursor places and its finger events, without the frame it plays. Beside
// the wall-clock time, the thread's own processor time per frame (cpu_us), which time taken by other
// processes on a shared machine does not inflate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <time.h>

#include "app/AutoPlayer.h"
#include "bench/BusyPlayGame.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoPlayerFrame(benchmark::State& state) {
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight);
    AutoPlayer bot(3, 11);
    std::vector<double> micros;
    micros.reserve(1 << 14);
    int64_t frame = 0;
    double cpu = 0;
    for (auto _ : state) {
        g.KeepBusy(++frame);
        const double c0 = ThreadSeconds();
        auto t0 = std::chrono::steady_clock::now();
        bot.Act(frame, g.input(), kWidth, kHeight);
        auto t1 = std::chrono::steady_clock::now();
        cpu += ThreadSeconds() - c0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        g.Step();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["cpu_us"] = cpu * 1e6 / static_cast<double>(micros.size());
}
BENCHMARK(BM_AutoPlayerFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
}  // namespace
