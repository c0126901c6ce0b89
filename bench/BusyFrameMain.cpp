// The busy frame of the bench fixture as a plain program, so that the same measurement runs
// natively and in the browser (tools/web.sh bench runs both and prints them side by side):
//   nightpaw_busy_frame [ASSETS_DIR] [FRAMES]
// prints one JSON line: {"frames":N,"mean_us":...,"median_us":...,"p90_us":...,"p99_us":...}, the
// percentiles over blocks of 50 frames (each block's mean frame).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BusyPlayGame.h"

#ifndef NIGHTPAW_ASSETS
#define NIGHTPAW_ASSETS "/assets"
#endif

int main(int argc, char** argv) {
    const char* assets = argc > 1 ? argv[1] : NIGHTPAW_ASSETS;
    const int frames = argc > 2 ? std::max(100, std::atoi(argv[2])) : 3000;
    BusyPlayGame g(assets, 1920, 1080);
    // Blocks of frames, not single ones: a browser's clock is coarsened to 0.1 ms (against timing
    // attacks), far more than one busy frame, so each sample is the mean frame of a block.
    constexpr int kBlock = 50;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames / kBlock + 1));
    for (int64_t frame = 1; frame <= 120; ++frame) {  // warm up: caches, the allocator, the JIT
        g.KeepBusy(frame);
        g.Step();
    }
    double total = 0;
    for (int64_t frame = 121; frame < 121 + frames; frame += kBlock) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) {
            g.KeepBusy(frame + i);
            g.Step();
        }
        auto t1 = std::chrono::steady_clock::now();
        const double block = std::chrono::duration<double, std::micro>(t1 - t0).count();
        total += block;
        micros.push_back(block / kBlock);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](size_t percent) {
        return micros[std::min(micros.size() - 1, micros.size() * percent / 100)];
    };
    std::printf("{\"frames\":%d,\"mean_us\":%.1f,\"median_us\":%.1f,\"p90_us\":%.1f,\"p99_us\":%.1f}\n",
                static_cast<int>(micros.size()) * kBlock,
                total / (static_cast<double>(micros.size()) * kBlock), at(50), at(90), at(99));
    return 0;
}
