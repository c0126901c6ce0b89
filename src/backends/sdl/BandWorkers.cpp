/*
 * Shares a numbered job between sleeping threads and the caller. RunPieces publishes the job under
 * the mutex, wakes the threads and takes pieces itself as hand 0; the hands claim indices by
 * compare-and-swap on one 64-bit word, and the caller then waits on a counter of finished pieces.
 * There is a single set of job fields, so runs must not overlap or nest.
 */
#include "backends/sdl/BandWorkers.h"

#include <algorithm>
#include <system_error>

BandWorkers::BandWorkers(int hands) {
#ifndef __EMSCRIPTEN__
    // Starts at 1 because the caller is hand 0: hands = 4 starts threads 1, 2 and 3.
    for (int hand = 1; hand < std::min(hands, kMaxHands); ++hand) {
        try {
            threads_.emplace_back([this, hand] { Loop(hand); });
        } catch (const std::system_error&) {
            break;  // fewer hands: the caller does the rest
        }
    }
#else
    (void)hands;  // a browser page has one thread
#endif
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a thread between testing the predicate and falling asleep cannot
        // miss it.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int BandWorkers::HandsForThisMachine() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(static_cast<int>(cores), 1, kMaxHands);
#endif
}

void BandWorkers::RunPieces(int count, Piece piece, void* work) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) piece(work, i, 0);
        return;
    }
    uint32_t run = 0;
    {
        std::lock_guard lock(mutex_);
        run = ++run_;
        piece_ = piece;
        work_ = work;
        count_ = count;
        finished_.store(0, std::memory_order_relaxed);
        // Run 3 starts as 0x0000000300000000: run 3, piece 0. A hand still carrying run 2 sees the
        // mismatch and leaves.
        next_.store(static_cast<uint64_t>(run) << 32, std::memory_order_relaxed);
    }
    wake_.notify_all();
    TakePieces(run, count, piece, work, 0);
    // The pieces other hands still hold.
    for (int done = finished_.load(std::memory_order_acquire); done < count;
         done = finished_.load(std::memory_order_acquire))
        finished_.wait(done, std::memory_order_acquire);
}

void BandWorkers::TakePieces(uint32_t run, int count, Piece piece, void* work, int hand) {
    uint64_t next = next_.load(std::memory_order_relaxed);
    for (;;) {
        if (static_cast<uint32_t>(next >> 32) != run || static_cast<int>(next & 0xffffffffu) >= count) return;
        // A failed exchange reloads next, so the run and the count are tested again before the
        // next try.
        if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) continue;
        piece(work, static_cast<int>(next & 0xffffffffu), hand);
        // The last piece wakes the caller; release makes the piece's writes visible to it.
        if (finished_.fetch_add(1, std::memory_order_release) + 1 == count) finished_.notify_one();
        next = next_.load(std::memory_order_relaxed);
    }
}

void BandWorkers::Loop(int hand) {
    uint32_t seen = 0;
    for (;;) {
        uint32_t run = 0;
        Piece piece = nullptr;
        void* work = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mutex_);
            // Comparing run numbers also covers a wake-up sent before this thread slept; one that
            // missed a whole run goes straight to the latest.
            wake_.wait(lock, [&] { return stop_ || run_ != seen; });
            if (stop_) return;
            seen = run = run_;
            piece = piece_;
            work = work_;
            count = count_;
        }
        TakePieces(run, count, piece, work, hand);
    }
}
