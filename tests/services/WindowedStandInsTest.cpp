/*
 * Drives the on-screen versions of the local services by pressing their buttons, then the menu
 * scene that leads to them. The first two tests build the fixture with windowed set to true, which
 * gives the ad and the leaderboard real scene objects to find and close. The menu test uses the
 * default mode and seeds the store before loading the scene. In each test, frames are stepped
 * after an action so that its effects can arrive.
 */
#include <gtest/gtest.h>

#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "services/AdMobADS.h"
#include "services/GameConfig.h"
#include "services/Leaderboard.h"
#include "tests/services/ServicesFixture.h"

namespace {

// Gives null both when the object is missing and when it has no Button, so callers assert before
// pressing unless the object is known to exist.
Button* FindButton(Engine& engine, const std::string& name) {
    SceneObject* o = engine.Find(name);
    return o ? o->GetScript<Button>() : nullptr;
}

struct TestAdCase {
    int waitFrames;  // before the player taps close
    int completes, errors;
};

// The countdown lasts 60 frames. Closing after 10 calls the error callback, closing after 70 calls
// the completion callback, and neither case calls both.
TEST(TestAdPanel, ClosingBeforeTheCountdownForfeitsTheReward) {
    for (TestAdCase c : {TestAdCase{10, 0, 1}, TestAdCase{70, 1, 0}}) {
        ServicesFixture f(nlohmann::json{{"ads", {{"showFrames", 60}}}}, true);
        AdMobADS* ads = AdMobADS::instance();
        // Gives the ad manager a few frames to get ready before an ad is requested.
        f.Step(3);
        int completes = 0, errors = 0;
        ads->ShowRewarded([&] { ++completes; }, [&] { ++errors; });
        f.Step(c.waitFrames);
        SceneObject* panel = f.engine->Find("TestAd");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->FindChild("Panel")->GetScript<Image>()->sprite, "ui/test_ad");
        EXPECT_NE(panel->FindChild("Title")->GetScript<Text>()->text.find("TEST AD"), std::string::npos);
        EXPECT_EQ(completes + errors, 0);  // the ad stays until the player closes it
        Button* close = FindButton(*f.engine, "Close");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->Press());
        f.Step(3);
        EXPECT_EQ(completes, c.completes) << c.waitFrames;
        EXPECT_EQ(errors, c.errors) << c.waitFrames;
        EXPECT_EQ(f.engine->Find("TestAd"), nullptr);
    }
}

TEST(LeaderboardScreen, ListsTheBestScoresAndCloses) {
    ServicesFixture f(nlohmann::json{{"platform", "android"}}, true);
    Leaderboard* board = Leaderboard::instance();
    f.Step(3);
    f.services->games.SetScore(GameConfig::LeaderboardID(), "friend", 900);
    // Posted after the friend's 900 yet listed first, so the rows are ordered by score and not by
    // arrival.
    board->SendPost(1200);
    f.Step(2);
    board->ShowLeaderboard();
    SceneObject* screen = f.services->games.screen();
    ASSERT_NE(screen, nullptr);
    SceneObject* panel = screen->FindChild("Panel");
    EXPECT_EQ(panel->FindChild("Row0")->GetScript<Text>()->text, "1.  You   1200");
    EXPECT_EQ(panel->FindChild("Row1")->GetScript<Text>()->text, "2.  friend   900");
    ASSERT_TRUE(panel->FindChild("Close")->GetScript<Button>()->Press());
    f.Step();
    EXPECT_EQ(f.services->games.screen(), nullptr);
}

TEST(MenuScene, PlayButtonCupAndBalances) {
    ServicesFixture f;
    GameScenes::RegisterAll();
    // Both values must be stored before the scene loads, because the balance is read from the
    // label two frames later.
    f.store.SetInt("Money", 340);
    f.store.SetInt("StoryVideo", 1);  // past the story slides of the first launch
    f.engine->LoadSceneNow("menu");
    f.Step(2);
    // The first scene creates the ad manager and the leaderboard.
    EXPECT_NE(f.engine->FindRoot("Ads"), nullptr);
    EXPECT_NE(f.engine->FindRoot("Leaderboard"), nullptr);
    EXPECT_EQ(f.engine->Find("Money")->FindChild("Value")->GetScript<Text>()->text, "340");

    ASSERT_TRUE(FindButton(*f.engine, "LeaderCup")->Press());
    EXPECT_TRUE(f.Logged("Show Leaderboard"));  // desktop
    ASSERT_TRUE(FindButton(*f.engine, "PlayButton")->Press());
    // The press only requests the scene; the change is complete after these frames.
    f.Step(2);
    EXPECT_EQ(SceneManager::CurrentName(), "play");
    EXPECT_NE(f.engine->FindRoot("Ads"), nullptr);  // survived the load
}

}  // namespace
