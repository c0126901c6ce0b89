// The real binary killed with SIGKILL (no clean-up, no flush) right after a chosen frame of a
// headless menu run in which a scripted finger claims the daily coin card. The store hands each
// frame's writes to its writer thread and the next frame's commit waits for them: the coins are
// on disk once the frame after the claim has ended, though the process never closed the store.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/SqliteStore.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {

struct Stored {
    int money, claimedDay;
};

/// Runs the menu on a fresh folder, killed after frame `killAfter`; what the store holds then.
Stored KilledAfter(int killAfter) {
    TempDir work;
    const std::string data = work / "data", device = work / "device.json", input = work / "taps.txt";
    std::ofstream(device) << R"({"screen": [1920, 1080], "localTime": "2026-12-07T00:00:01"})"
                          << "\n";
    // 1920 x 1080: the reward button's middle, then the coin card's claim button, released in
    // frame 41: the frame that pays the 25 coins.
    std::ofstream(input) << "10 down 0 135 697\n11 up 0 135 697\n40 down 0 535 944\n41 up 0 535 944\n";
    // Past the story slides of the first launch, which would cover the menu.
    RunBinary({"prefs", "set", "StoryVideo", "int", "1", "--data-dir", data}, work.path());

    setenv("NIGHTPAW_KILL_AFTER_FRAME", std::to_string(killAfter).c_str(), 1);
    BinaryResult r = RunBinary({"--headless", "--scene", "menu", "--frames", "600", "--data-dir", data,
                                "--device", device, "--input", input},
                               work.path());
    unsetenv("NIGHTPAW_KILL_AFTER_FRAME");
    EXPECT_EQ(r.exitCode, 128 + SIGKILL) << "the run was to be killed after frame " << killAfter << "\n"
                                         << r.err;
    EXPECT_TRUE(r.out.empty()) << "a killed run prints no summary: " << r.out;

    SqliteStore store;
    std::string error;
    EXPECT_TRUE(store.Open(data, &error)) << error;
    EXPECT_TRUE(store.movedAsidePath().empty()) << "a killed game must not leave a damaged store";
    return {store.GetInt("Money", -1), store.GetInt("LastDayGetRewardSimple", -1)};
}

TEST(StoreKill, CoinsOfAFrameAreStoredOnceTheNextFrameHasEnded) {
    Stored before = KilledAfter(40);
    EXPECT_EQ(before.money, -1) << "killed before the claim: nothing earned yet";
    EXPECT_EQ(before.claimedDay, -1);

    Stored after = KilledAfter(42);
    EXPECT_EQ(after.money, 25) << "the coins of frame 41 are lost";
    EXPECT_EQ(after.claimedDay, 7) << "the claim's mark travels with its coins";
}

}  // namespace
