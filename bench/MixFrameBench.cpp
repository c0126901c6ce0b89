// The game's frame without rendering on the workload the engine comparisons use: rooms of 55, 165
// and 550 objects in a fixed mix (bench/MixedRooms.h), three live rooms, a new room every ~2 s at
// the capped game speed, the investigator and the oil drone hunting, magnet and shield on, and the
// real SQLite store in a temporary folder. Every frame is timed on its own; the benchmark's time is
// the mean over all frames, and the counters split out the median, the 99th percentile and the
// room-change frames (the frame that lays a room and destroys the oldest one, and the next one,
// which frees its memory); rooms_from_copies counts the rooms laid from a copy the run's preparer
// made ahead of time rather than built in their frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "bench/BusyPlayGame.h"
#include "bench/TempFolder.h"
#include "core/GameController.h"
#include "platform/world2d/Collider.h"
#include "scenes/RoomLoader.h"
#include "scenes/RoomPreparer.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

void BM_MixFrame(benchmark::State& state) {
    TempFolder folder("mix");
    BusyPlayGame::Workload workload;
    workload.objectsPerRoom = static_cast<int>(state.range(0));
    workload.storeDir = folder.path();
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight, workload);
    auto* sqlite = dynamic_cast<SqliteStore*>(&g.store());
    std::vector<double> all, room, other;
    all.reserve(state.max_iterations);
    int64_t frame = 0, rooms = 0, writingFrames = 0;
    bool freeing = false;    // the frame after a room was laid frees the destroyed room
    int64_t fromCopies = 0;  // rooms laid from a copy made ahead of time
    for (auto _ : state) {
        g.KeepBusy(++frame);
        int32_t before = GameController::instance->NumRoom();
        const RoomPreparer* preparer = RoomPreparer::Current();
        const int64_t taken = preparer ? preparer->CopiesTaken() : 0;
        long long commits = sqlite ? sqlite->commitCount() : 0;
        auto t0 = std::chrono::steady_clock::now();
        g.Step();
        auto t1 = std::chrono::steady_clock::now();
        // The store's writer has the rest of a real frame (16 ms) to write what this one handed
        // over; back to back, the next frame would wait for it instead.
        if (sqlite) sqlite->WaitForWriter();
        double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        state.SetIterationTime(us * 1e-6);
        all.push_back(us);
        bool laid = GameController::instance->NumRoom() != before;
        if (laid) ++rooms;
        if (preparer && RoomPreparer::Current() == preparer) fromCopies += preparer->CopiesTaken() - taken;
        (laid || freeing ? room : other).push_back(us);
        freeing = laid;
        if (sqlite && sqlite->commitCount() != commits) ++writingFrames;
    }
    state.counters["mean_us"] = Mean(all);
    state.counters["median_us"] = Percentile(all, 0.5);
    state.counters["p99_us"] = Percentile(all, 0.99);
    state.counters["max_us"] = Percentile(all, 1.0);
    state.counters["room_mean_us"] = Mean(room);
    state.counters["room_median_us"] = Percentile(room, 0.5);
    state.counters["other_mean_us"] = Mean(other);
    state.counters["rooms_laid"] = static_cast<double>(rooms);
    state.counters["rooms_from_copies"] = static_cast<double>(fromCopies);
    state.counters["s_per_room"] = rooms ? static_cast<double>(frame) / 60.0 / static_cast<double>(rooms) : 0;
    state.counters["writing_frames"] = static_cast<double>(writingFrames);
    std::vector<Collider*> colliders;
    g.engine().FindScripts(colliders);
    state.counters["colliders"] = static_cast<double>(colliders.size());
    state.counters["objects"] = g.engine().LiveObjectCount();
}
// A minute of play (3600 frames) at each room size.
BENCHMARK(BM_MixFrame)
    ->Arg(55)
    ->Arg(165)
    ->Arg(550)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
}  // namespace
