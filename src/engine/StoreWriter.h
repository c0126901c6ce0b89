#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// The thread that writes the store's batches, so that a frame hands its changes over and goes
/// on instead of waiting for the disk. One batch at a time: Hand() gives the thread one run of
/// the work; Wait() returns when that run has finished. Everything the game's thread prepared
/// before Hand() is visible to the work, and everything the work left is visible after Wait()
/// (the hand-over goes through the mutex).
///
/// Waking a sleeping thread is a system call that costs the caller several microseconds (4.5 µs
/// on the benchmark machine, more than the rest of a writing frame together), so Hand() does not
/// wake it while it is warm: for a while after each batch the thread looks for the next one every
/// few milliseconds by itself, well within a frame. After a quiet spell it sleeps until woken, and
/// the next Hand() wakes it. Wait() always wakes it, so a batch is never left waiting for a look.
///
/// The thread starts with the first Hand(), so an object that never writes (a read-only store,
/// a test that forks before its first frame) has no thread. In the browser build, which has one
/// thread, Hand() runs the work itself.
class StoreWriter {
public:
    /// How often a warm writer looks for a batch, and how long it stays warm after one.
    static constexpr auto kLookEvery = std::chrono::milliseconds(4);
    static constexpr auto kWarmFor = std::chrono::seconds(2);

    explicit StoreWriter(std::function<void()> work) : work_(std::move(work)) {}
    ~StoreWriter() { Stop(); }
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Gives the writer one run of the work. Call only when idle (after Wait()).
    void Hand();
    /// Blocks until the run handed last has finished (at once when there is none).
    void Wait();
    /// Lets the handed run finish and ends the thread (Hand() starts a new one).
    void Stop();

private:
    void Loop();

    std::function<void()> work_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the writer waits here for a batch or the stop
    std::condition_variable done_;  // Wait() waits here for the batch's end
    bool pending_ = false;          // guarded by mutex_: a run was handed and has not finished
    bool stop_ = false;             // guarded by mutex_
    bool asleep_ = false;           // guarded by mutex_: the writer waits until it is woken
    std::thread thread_;
};
