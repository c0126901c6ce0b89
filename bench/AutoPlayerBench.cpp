// What the bot costs per frame at its strongest level on a busy run: its look at the screen, its
// plan over the grid of cursor places and its finger events, without the frame it plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/AutoPlayer.h"
#include "bench/BusyPlayGame.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

void BM_AutoPlayerFrame(benchmark::State& state) {
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight);
    AutoPlayer bot(3, 11);
    std::vector<double> micros;
    micros.reserve(1 << 14);
    int64_t frame = 0;
    for (auto _ : state) {
        g.KeepBusy(++frame);
        auto t0 = std::chrono::steady_clock::now();
        bot.Act(frame, g.input(), kWidth, kHeight);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        g.Step();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_AutoPlayerFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
}  // namespace
