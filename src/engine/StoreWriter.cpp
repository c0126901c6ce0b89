#include "engine/StoreWriter.h"

void StoreWriter::Hand() {
#ifdef __EMSCRIPTEN__
    // A browser page has one thread: the batch is written here, and Wait() finds it done.
    work_();
    return;
#endif
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
        stop_ = false;
        wake = asleep_;
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { Loop(); });  // it finds the batch and runs at once
    else if (wake)
        wake_.notify_one();
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    if (!pending_) return;
    lock.unlock();
    wake_.notify_one();  // a warm writer between two looks takes the batch now
    lock.lock();
    done_.wait(lock, [this] { return !pending_; });
}

void StoreWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoreWriter::Loop() {
    std::unique_lock lock(mutex_);
    auto lastRun = std::chrono::steady_clock::now();
    for (;;) {
        if (pending_) {
            lock.unlock();
            work_();
            lock.lock();
            pending_ = false;
            done_.notify_all();
            lastRun = std::chrono::steady_clock::now();
            continue;
        }
        if (stop_) return;  // a batch handed before the stop was written above
        if (std::chrono::steady_clock::now() - lastRun < kWarmFor) {
            wake_.wait_for(lock, kLookEvery);
        } else {
            asleep_ = true;
            wake_.wait(lock, [this] { return pending_ || stop_; });
            asleep_ = false;
        }
    }
}
