/*
 * Runs the result window in a scene of its own and checks what it leaves in the store, in the
 * service log and on its labels. Balances and limits are seeded first, then SetScore credits the
 * haul and posts the run, and ShowADS or Share work from the values SetScore was given. Departures
 * go through OpenScene, which loads the scene again and so replaces the window. The count of
 * departures is static in ResultWindow and outlives the window that raised it.
 */
#include <gtest/gtest.h>

#include "core/PrefsName.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"
#include "platform/ui/Text.h"
#include "progression/ResultWindow.h"
#include "scenes/WindowsLayout.h"
#include "services/AdMobADS.h"
#include "tests/services/ServicesFixture.h"

namespace {

// A scene ("result") holding only a result window; leaving it to "result" builds a fresh one.
struct ResultFixture : ServicesFixture {
    // Already 1 when the constructor returns, because the first load counts too.
    int builds = 0;
    // Belongs to the current scene and is replaced by each build, so read it again after a
    // departure instead of keeping a copy.
    ResultWindow* window = nullptr;

    // Ads stay up for 30 frames here, so the tests that wait for one step 40.
    explicit ResultFixture(nlohmann::json profile = {{"ads", {{"showFrames", 30}}}})
        : ServicesFixture(profile) {
        // A returning player: the first launch's push subscription is no part of these runs.
        store.SetInt(PrefsName::firstSubscribe, 0);
        engine->RegisterScene("result", [this] {
            ++builds;
            WindowsLayout::EnsureServices();
            window = WindowsLayout::BuildResultWindow(nullptr);
        });
        engine->LoadSceneNow("result");
        Step(3);  // the ads load
    }
    // A counter that was never written reads as 0.
    int Quest(int kind) const {
        return store.GetInt(std::string(PrefsName::questProgress) + std::to_string(kind), 0);
    }
};

// A record needs a strictly greater result: 1501 beats 1500, while 1500 against 1500 and 0 against
// 0 leave header and store alone.
TEST(ResultWindow, EqualIsNotARecordAndEveryRunIsPosted) {
    struct Case {
        int result, record;
        const char* header;
        int storedAfter;
    };
    for (Case c : {Case{1200, 1500, "result", 1500}, Case{1500, 1500, "result", 1500},
                   Case{1501, 1500, "new_record", 1501}, Case{0, 0, "result", 0}}) {
        ResultFixture f;
        f.store.SetInt(PrefsName::score, c.record);
        // Starting from 100 shows that the distance is added, not stored over: a run of 1200 gives
        // 1300.
        f.store.SetInt(std::string(PrefsName::questProgress) + "0", 100);
        f.window->SetScore(c.result, 3, 0);
        EXPECT_EQ(f.window->header->term(), c.header) << c.result;
        EXPECT_EQ(f.store.GetInt(PrefsName::score, 0), c.storedAfter) << c.result;
        EXPECT_EQ(f.window->scoreText->text, std::to_string(c.result));
        EXPECT_EQ(f.Quest(0), 100 + c.result);
        EXPECT_EQ(f.Quest(1), 1);
        EXPECT_EQ(ServiceLog::Calls(),
                  std::vector<std::string>{"leaderboard.SendPost " + std::to_string(c.result)});
    }
}

// The haul is 12 and 1: money goes 50, 62, 74 and crystals 2, 3, 4. The labels show the doubled
// haul, not the balance.
TEST(ResultWindow, CreditsOnceAndTwiceAfterAWatchedVideo) {
    ResultFixture f;
    f.store.SetInt(PrefsName::money, 50);
    f.store.SetInt(PrefsName::crystal, 2);
    f.window->SetScore(300, 12, 1);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 62);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 3);
    ASSERT_TRUE(f.window->adsBtn->activeSelf());
    f.window->ShowADS();
    // The button goes at once, before the ad ends, so the haul cannot be doubled twice.
    EXPECT_FALSE(f.window->adsBtn->activeSelf());
    f.Step(40);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 74);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 4);
    EXPECT_EQ(f.window->moneyText->text, "24");
    EXPECT_EQ(f.window->cryText->text, "2");
}

TEST(ResultWindow, EarlyCloseKeepsTheSingleCredit) {
    ResultFixture f(nlohmann::json{{"ads", {{"rewarded", "close-early"}, {"showFrames", 30}}}});
    f.window->SetScore(300, 12, 1);
    f.window->ShowADS();
    f.Step(40);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 12);
    EXPECT_EQ(f.window->moneyText->text, "12");
}

// Either currency is enough for a haul, and either kind of network will do.
TEST(ResultWindow, DoubleButtonNeedsAHaulAdsAndNetwork) {
    struct Case {
        int money, cry;
        const char* network;
        int limit;
        bool shown;
    };
    for (Case c :
         {Case{0, 0, "local", 0, false}, Case{5, 0, "local", 0, true}, Case{0, 1, "carrier", 0, true},
          Case{5, 1, "none", 0, false}, Case{5, 1, "local", 11, false}}) {
        ResultFixture f(nlohmann::json{{"network", c.network}});
        f.store.SetInt(PrefsName::limitADS, c.limit);
        f.window->SetScore(10, c.money, c.cry);
        EXPECT_EQ(f.window->adsBtn->activeSelf(), c.shown) << c.money << " " << c.cry << " " << c.network;
    }
}

TEST(ResultWindow, EveryThirdDepartureShowsAnInterstitial) {
    ResultFixture f;
    std::vector<int> loadsAfter;
    for (int departure = 1; departure <= 4; ++departure) {
        // Taken anew for each departure, so the check is for exactly one more build.
        int before = f.builds;
        f.window->OpenScene("result");
        f.Step();
        if (departure == 3) {
            EXPECT_EQ(f.builds, before) << "the scene waits for the ad";
            f.Step(40);
        }
        EXPECT_EQ(f.builds, before + 1) << "departure " << departure;
        f.Step(2);
    }
    EXPECT_EQ(ServiceLog::Calls(), std::vector<std::string>{"ads.ShowInterstitial"});
    // The third departure started the count again, and the fourth made it 1.
    EXPECT_EQ(ResultWindow::numberGame, 1);
}

TEST(ResultWindow, DepartureWithAdsUsedUpResetsTheCount) {
    ResultFixture f;
    f.store.SetInt(PrefsName::limitADS, 11);
    for (int departure = 1; departure <= 3; ++departure) {
        f.window->OpenScene("result");
        f.Step(2);
    }
    // One build from the constructor and three from departures; the third does not wait for an ad.
    EXPECT_EQ(f.builds, 4);
    EXPECT_TRUE(ServiceLog::Calls().empty());
    EXPECT_EQ(ResultWindow::numberGame, 0);
}

TEST(ResultWindow, ShareOpensTheSheetOnPhonesOnly) {
    {
        // The braces end the desktop fixture before the phone one is set up.
        ResultFixture f;  // desktop
        f.window->SetScore(42, 0, 0);
        f.window->Share();
        EXPECT_TRUE(f.Logged(f.device.PackageId()));
        EXPECT_EQ(f.services->share.openCount(), 0);
    }
    ResultFixture f(nlohmann::json{{"platform", "android"}, {"packageId", "com.nightpaw.test"}});
    // The columns after the key are languages 0 and 1, so language 1 picks the English text.
    TermTable::LoadFromText("Key,ru,en\nshare,Я пробежал {0},I ran {0}\n", "test terms", nullptr);
    TermTable::SetLanguage(1);
    f.window->SetScore(42, 0, 0);
    f.window->Share();
    ASSERT_EQ(f.services->share.openCount(), 1);
    EXPECT_EQ(f.services->share.last().text, "I ran 42");
    EXPECT_EQ(f.services->share.last().url,
              "https://" + GameConfig::StoreHost() + "/store/apps/details?id=com.nightpaw.test");
    EXPECT_TRUE(f.services->share.last().subject.empty());
    EXPECT_EQ(ServiceLog::Calls().back(), "share.Open");
}

}  // namespace
