// The game's frame without rendering: a busy run at the capped speed, the frames that lay a new
// room, allocations per frame, and start-up to the first frame of the play scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "backends/local/LocalServices.h"
#include "bench/AllocationCounter.h"
#include "bench/BusyPlayGame.h"
#include "bench/TempFolder.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/RainEffect.h"
#include "scenes/GameScenes.h"
#include "world/Character.h"
#include "world/TypeBonus.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

int LiveColliders() {
    std::vector<Collider*> all;
    Engine::Get().FindScripts(all);
    return static_cast<int>(all.size());
}

void BM_BusyFrame(benchmark::State& state) {
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t frame = 0;
    int64_t roomFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.KeepBusy(++frame);
        int32_t rooms = GameController::instance->NumRoom();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        g.Step();
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (GameController::instance->NumRoom() != rooms) ++roomFrames;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["room_frames"] = static_cast<double>(roomFrames);
    state.counters["colliders"] = LiveColliders();
    state.counters["objects"] = g.engine().LiveObjectCount();
}
BENCHMARK(BM_BusyFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_RoomCreationFrame(benchmark::State& state) {
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight);
    GameController* run = GameController::instance;
    for (auto _ : state) {
        state.PauseTiming();
        Vec3 p = run->cam->worldPosition();
        run->cam->SetWorldPosition({p.x + run->deltaSpawn, p.y, p.z});
        state.ResumeTiming();
        g.Step();  // passes the middle room: spawns one room and destroys the oldest
    }
}
BENCHMARK(BM_RoomCreationFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

/// Heap allocations per frame of the busy run (which ends within the 3000 frames: the result
/// window opens), over all frames and over those that create and destroy no object (objects and
/// scripts made ahead for a room not yet laid count as created).
void CountAllocations(benchmark::State& state, BusyPlayGame& g) {
    int64_t steadyFrames = 0, steadyAllocs = 0, allAllocs = 0, frames = 0;
    for (auto _ : state) {
        int64_t created = g.engine().CreatedObjectCount(), destroyed = g.engine().DestroyedObjectCount();
        int64_t ahead = g.engine().MadeAheadCount();
        int64_t before = AllocationCount();
        g.Step();
        int64_t used = AllocationCount() - before;
        allAllocs += used;
        ++frames;
        if (g.engine().CreatedObjectCount() == created && g.engine().DestroyedObjectCount() == destroyed &&
            g.engine().MadeAheadCount() == ahead) {
            ++steadyFrames;
            steadyAllocs += used;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allAllocs) / static_cast<double>(frames);
    state.counters["allocs_per_frame_without_spawns"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.counters["frames_without_spawns"] = static_cast<double>(steadyFrames);
}

void BM_AllocationsPerFrame(benchmark::State& state) {
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight);
    CountAllocations(state, g);
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(3000);

// The same with the game's own store: SQLite in a temporary folder, written by its writer thread
// (whose allocations count too: the counter is the process's).
void BM_AllocationsPerFrameSqlite(benchmark::State& state) {
    TempFolder folder("allocs");
    BusyPlayGame::Workload workload;
    workload.storeDir = folder.path();
    BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight, workload);
    CountAllocations(state, g);
}
BENCHMARK(BM_AllocationsPerFrameSqlite)->Iterations(3000);

void BM_StartupToFirstPlayFrame(benchmark::State& state) {
    // The first iteration also reads and checks the 26 room files (later ones reuse them).
    double firstMs = -1;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        BusyPlayGame g(NIGHTPAW_ASSETS, kWidth, kHeight, false);
        g.engine().LoadSceneNow("play");
        g.Step();
        benchmark::DoNotOptimize(GameController::instance);
        if (firstMs < 0)
            firstMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_StartupToFirstPlayFrame)->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace
