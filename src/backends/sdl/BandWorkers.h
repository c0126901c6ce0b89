#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

/// A few threads that share numbered pieces of work (the software renderer's bands of rows) with
/// the thread that asks for them. Run(count, work) calls work(piece, hand) once for every piece
/// from 0 to count - 1, each piece on one hand, and returns when all of them are done: what the
/// pieces wrote is then visible to the caller. Hands are numbered 0 (the caller) to hands() - 1,
/// so the work can keep a tally per hand without locking. With one hand (a single core, or the
/// browser build, which has no threads) every piece runs on the caller and no thread is started.
///
/// The threads are started once, by the constructor, and sleep between runs; a run allocates
/// nothing. Which hand takes which piece differs from run to run, so a piece must not depend on
/// another piece of the same run.
class BandWorkers {
public:
    /// `hands` counts the caller: 1 (or less) starts no thread. Threads that cannot be started
    /// leave fewer hands.
    explicit BandWorkers(int hands);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    /// The hands worth having on this machine: its cores, at most kMaxHands; 1 where there are
    /// no threads.
    static int HandsForThisMachine();
    static constexpr int kMaxHands = 8;

    int hands() const { return static_cast<int>(threads_.size()) + 1; }

    /// Calls work(piece, hand) for pieces 0 .. count - 1 and returns when every one has returned.
    template <typename Work>
    void Run(int count, Work& work) {
        RunPieces(
            count, [](void* w, int piece, int hand) { (*static_cast<Work*>(w))(piece, hand); }, &work);
    }

private:
    using Piece = void (*)(void* work, int piece, int hand);
    void RunPieces(int count, Piece piece, void* work);
    /// Runs pieces of run `run` until none is left; false when the run is over or not this one.
    void TakePieces(uint32_t run, int count, Piece piece, void* work, int hand);
    void Loop(int hand);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The current run, guarded by mutex_: its number and what it calls.
    uint32_t run_ = 0;
    Piece piece_ = nullptr;
    void* work_ = nullptr;
    int count_ = 0;
    bool stop_ = false;
    // The run's number in the top 32 bits and the next piece to take in the low ones: a thread
    // that wakes late takes no piece of a later run with the work of an earlier one.
    std::atomic<uint64_t> next_{0};
    std::atomic<int> finished_{0};  // pieces of the current run done
};
