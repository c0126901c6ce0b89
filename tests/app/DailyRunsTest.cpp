// Headless menu runs of the real binary over chosen days: the device profile's "localTime" is the
// only clock, and it advances with frame time, so a run can cross midnight.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/SqliteStore.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {

struct DailyRuns : ::testing::Test {
    TempDir work;
    const std::string data = work / "data";

    /// A headless menu run of `frames` frames starting at `localTime`, with optional taps (input
    /// script lines). Returns the store's ints for `keys` afterwards.
    std::vector<int> Run(const std::string& localTime, int frames, const std::string& taps,
                         const std::vector<std::string>& keys) {
        const std::string device = work / "device.json", input = work / "taps.txt";
        std::ofstream(device) << R"({"screen": [1920, 1080], "localTime": ")" << localTime << "\"}\n";
        std::ofstream(input) << taps;
        BinaryResult r = RunBinary({"--headless", "--scene", "menu", "--frames", std::to_string(frames),
                                    "--data-dir", data, "--device", device, "--input", input},
                                   work.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        SqliteStore store;
        std::string error;
        EXPECT_TRUE(store.Open(data, &error)) << error;
        std::vector<int> values;
        for (const auto& k : keys) values.push_back(store.GetInt(k, -1));
        return values;
    }
    void Set(const std::string& key, int value) {
        SqliteStore store;
        std::string error;
        ASSERT_TRUE(store.Open(data, &error)) << error;
        store.SetInt(key, value);
        store.Flush();
    }
};

const std::vector<std::string> kQuestKeys = {"LastDayUpdateQuests", "CurQuest0", "CurQuest1", "CurQuest2",
                                             "QuestProgress1"};

TEST_F(DailyRuns, QuestsAreDrawnKeptAndRedrawnByTheDayOfTheMonth) {
    std::vector<int> first = Run("2026-12-05T10:00:00", 10, "", kQuestKeys);
    ASSERT_EQ(first[0], 5);
    Set("QuestProgress1", 2);  // two runs finished since

    std::vector<int> later = Run("2026-12-05T18:00:00", 10, "", kQuestKeys);
    EXPECT_EQ(later, (std::vector<int>{5, first[1], first[2], first[3], 2})) << "same day: kept";
    std::vector<int> nextMonth = Run("2027-01-05T09:00:00", 10, "", kQuestKeys);
    EXPECT_EQ(nextMonth, later) << "the 5th of the next month is the same day";

    std::vector<int> nextDay = Run("2027-01-06T09:00:00", 10, "", kQuestKeys);
    EXPECT_EQ(nextDay[0], 6);
    EXPECT_EQ(nextDay[4], 0) << "a new draw starts the counters afresh";
}

// The menu opens a minute before midnight; the player opens the reward window and claims the coin
// card after midnight: the claim belongs to the new day. A run later that day cannot claim again.
TEST_F(DailyRuns, ARunCrossesMidnightAndTheCardPaysOncePerDay) {
    // 1920 × 1080: the reward button's middle, then the coin card's claim button.
    const std::string taps =
        "3600 down 0 135 697\n3601 up 0 135 697\n3640 down 0 535 944\n3641 up 0 535 944\n";
    std::vector<int> v = Run("2026-12-05T23:59:30", 3660, taps, {"Money", "LastDayGetRewardSimple"});
    EXPECT_EQ(v, (std::vector<int>{25, 6}));

    const std::string early = "10 down 0 135 697\n11 up 0 135 697\n40 down 0 535 944\n41 up 0 535 944\n";
    v = Run("2026-12-06T15:00:00", 60, early, {"Money", "LastDayGetRewardSimple"});
    EXPECT_EQ(v, (std::vector<int>{25, 6})) << "claimed today already";
    v = Run("2026-12-07T00:00:01", 60, early, {"Money", "LastDayGetRewardSimple"});
    EXPECT_EQ(v, (std::vector<int>{50, 7}));
}

}  // namespace
