// The persistent store: writes are memory-speed, a frame's commit is one transaction written by
// the store's writer thread, and a frame that writes nothing costs no I/O.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/SqliteStore.h"

namespace {
std::string TempDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("nightpaw-bench-") + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

void BM_StoreIncrement(benchmark::State& state) {
    SqliteStore store;
    std::string dir = TempDir("inc");
    store.Open(dir, nullptr);
    for (auto _ : state) store.AddInt("QuestProgress3", 1);
    store.Commit();
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreIncrement);

void BM_Store10kIncrementsAndCommit(benchmark::State& state) {
    SqliteStore store;
    std::string dir = TempDir("frame");
    store.Open(dir, nullptr);
    const std::string keys[5] = {"QuestProgress0", "QuestProgress1", "QuestProgress2", "QuestProgress3",
                                 "QuestProgress4"};
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) store.AddInt(keys[i % 5], 1);
        store.Commit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Store10kIncrementsAndCommit)->Unit(benchmark::kMillisecond);

void BM_StoreIdleCommit(benchmark::State& state) {
    SqliteStore store;
    std::string dir = TempDir("idle");
    store.Open(dir, nullptr);
    store.SetInt("Money", 5);
    store.Flush();
    long long before = store.commitCount();
    for (auto _ : state) store.Commit();
    state.counters["transactions"] = static_cast<double>(store.commitCount() - before);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreIdleCommit);

/// Opening a player's store as the game does at start: the writer lock, the full integrity check
/// and reading every row. Arg: keys (a long-played store holds a few hundred: skins, quests,
/// upgrades, daily stamps; 2,000 is far past any real one).
void BM_StoreOpenWithIntegrityCheck(benchmark::State& state) {
    std::string dir = TempDir("open");
    {
        SqliteStore store;
        store.Open(dir, nullptr);
        for (int i = 0; i < state.range(0); ++i) {
            if (i % 3 == 0) store.SetInt("Skin" + std::to_string(i), i);
            if (i % 3 == 1) store.SetFloat("Sensitivity" + std::to_string(i), 0.5f);
            if (i % 3 == 2) store.SetString("LastDayGetReward" + std::to_string(i), "2026-12-05T10:00:00");
        }
        store.Flush();
    }
    for (auto _ : state) {
        SqliteStore store;
        benchmark::DoNotOptimize(store.Open(dir, nullptr));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOpenWithIntegrityCheck)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// What a frame that earned a coin pays on the main thread: one small write, then the frame's
// commit (what Engine::Step does at its end), which waits for the previous frame's batch, copies
// this frame's and wakes the writer. Between two frames of the game the writer has 16 ms to
// write; here it is waited for outside the timed part, so the time is the main thread's alone.
// `durable_us`: from the commit to the batch being in the file (the writer's wake-up and its
// transaction), the delay a kill could cut short.
void BM_StoreFrameCommit(benchmark::State& state) {
    SqliteStore store;
    std::string dir = TempDir("commit");
    store.Open(dir, nullptr);
    int32_t coins = 0;
    store.SetInt("QuestProgress1", coins);
    store.Flush();
    long long before = store.commitCount();
    double durable = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.SetInt("QuestProgress1", ++coins);
        store.Commit();
        auto handed = std::chrono::steady_clock::now();
        store.WaitForWriter();
        auto written = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(handed - start).count());
        durable += std::chrono::duration<double, std::micro>(written - start).count();
    }
    store.Flush();
    state.counters["transactions"] = static_cast<double>(store.commitCount() - before);
    state.counters["durable_us"] =
        durable / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFrameCommit)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace
