// The death flow as a player of the headless build sees it: the real binary runs the play scene
// without input until the run is over, and the summary and the data folder tell how it ended.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {
using ChildRun = BinaryResult;

ChildRun Spawn(const TempDir& work, std::vector<std::string> args) {
    return RunBinary(std::move(args), work.path());
}

ChildRun PlayUntilOver(const TempDir& work, const nlohmann::json& profile) {
    std::ofstream(work / "device.json") << profile.dump();
    // A run past the first-run tutorial, which would hold it paused waiting for a drag.
    Spawn(work, {"prefs", "set", "IsTutorOn", "int", "0", "--data-dir", work / "data"});
    return Spawn(work, {"--headless", "--scene", "play", "--frames", "20000", "--seed", "7", "--device",
                        work / "device.json", "--data-dir", work / "data"});
}

// Without input nobody takes the offer: whether it opened (network reachable) or not (offline,
// no crystals), the run ends in the result window, which credits and records the run and posts
// it; no ad is shown.
TEST(HeadlessDeathRun, UntouchedRunEndsInTheResult) {
    for (const char* network : {"local", "none"}) {
        TempDir work;
        ChildRun r = PlayUntilOver(work, {{"platform", "android"}, {"network", network}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json s = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(s.is_object()) << r.out;
        EXPECT_EQ(s.value("state", ""), "result") << network;
        int distance = s.value("distance", -1);
        EXPECT_GT(distance, 0);
        EXPECT_EQ(s.value("Score", -1), distance) << network;
        EXPECT_EQ(s.value("Money", -1), s.value("moneyForLvl", -2)) << network;
        EXPECT_EQ(s.value("Crystal", -1), s.value("crystalForLvl", -2)) << network;
        EXPECT_EQ(s.value("LimitADS", -1), 0) << network;
        // A fresh store is a first launch: the push topic of the system language comes first.
        EXPECT_EQ(s["services"], nlohmann::json::array({"push.Subscribe en",
                                                        "leaderboard.SendPost " + std::to_string(distance)}))
            << network;
        // The store holds what the summary says, and the two quest counters of a finished run.
        ChildRun prefs = Spawn(work, {"prefs", "list", "--data-dir", work / "data"});
        EXPECT_NE(prefs.out.find("QuestProgress0 int " + std::to_string(distance)), std::string::npos)
            << prefs.out;
        EXPECT_NE(prefs.out.find("QuestProgress1 int 1"), std::string::npos) << prefs.out;
        EXPECT_NE(prefs.out.find("LimitADS int 0"), std::string::npos) << prefs.out;
    }
}

TEST(HeadlessDeathRun, BadServiceSectionsRefuseTheRun) {
    for (const nlohmann::json& bad :
         {nlohmann::json{{"ads", {{"rewarded", "sometimes"}}}}, nlohmann::json{{"games", {{"signIn", 1}}}}}) {
        TempDir work;
        ChildRun r = PlayUntilOver(work, bad);
        EXPECT_EQ(r.exitCode, 2) << bad.dump();
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(bad.begin().key()), std::string::npos) << r.err;
    }
}

}  // namespace
