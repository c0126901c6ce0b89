// The band workers: every piece of every run is done exactly once, by one of the hands, and the
// run returns only when all are done; with one hand everything runs on the caller. Many short runs
// back to back catch a worker that wakes late and takes a piece of the wrong run.
#include "backends/sdl/BandWorkers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(BandWorkersTest, EveryPieceOfEveryRunIsDoneOnceBeforeTheRunReturns) {
    struct Case {
        int hands, pieces;
    } cases[] = {{1, 45}, {2, 1}, {3, 2}, {4, 45}, {8, 7}, {8, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hands << " hands, " << c.pieces << " pieces");
        BandWorkers workers(c.hands);
        EXPECT_EQ(workers.hands(), c.hands);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<int> done(static_cast<size_t>(c.pieces));
        bool badHand = false, handZeroElsewhere = false;
        for (int run = 1; run <= 200; ++run) {
            auto work = [&](int piece, int hand) {
                // Plain writes: the run must make them visible to the caller.
                done[static_cast<size_t>(piece)] += 1;
                if (hand < 0 || hand >= c.hands) badHand = true;
                if ((hand == 0) != (std::this_thread::get_id() == caller)) handZeroElsewhere = true;
            };
            workers.Run(c.pieces, work);
            for (int i = 0; i < c.pieces; ++i)
                ASSERT_EQ(done[static_cast<size_t>(i)], run) << "piece " << i << " after run " << run;
        }
        EXPECT_FALSE(badHand);
        EXPECT_FALSE(handZeroElsewhere) << "hand 0 is the caller, and only the caller";
        int nothing = 0;
        auto none = [&](int, int) { ++nothing; };
        workers.Run(0, none);
        EXPECT_EQ(nothing, 0);
    }
}
