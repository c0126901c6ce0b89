/*
 * Runs the ad manager against a scripted ad network and checks its daily cap, its callbacks and
 * how it reloads ads. A test describes the network in a JSON profile and seeds the stored count
 * and day through AdsFixture before it calls Launch, since the launch decides whether the count is
 * reset and whether ads are loaded. Ad events arrive while Step runs frames, so a test steps past
 * the load delay or the ad's length before it reads the completion and error counters. Requests
 * that cannot be served answer without a frame passing. The last test configures the local ad
 * service directly, with no manager.
 */
#include <gtest/gtest.h>

#include "core/PrefsName.h"
#include "platform/PreferenceStore.h"
#include "services/AdMobADS.h"
#include "tests/services/ServicesFixture.h"

namespace {

// The default date falls on the 5th, the same day AdsFixture stores by default, so a seeded count
// survives the launch unless a test passes another stored day.
nlohmann::json Profile(nlohmann::json ads, const char* localTime = "2026-03-05T10:00:00") {
    return {{"localTime", localTime}, {"ads", std::move(ads)}};
}

struct AdsFixture : ServicesFixture {
    AdMobADS* ads = nullptr;
    int completes = 0;
    int errors = 0;

    // A negative storedCount leaves both keys unwritten, and storedDay is then ignored. A count of
    // 0 is written like any other, together with its day.
    explicit AdsFixture(nlohmann::json adsProfile = nlohmann::json::object(), int storedCount = -1,
                        int storedDay = 5)
        : ServicesFixture(Profile(std::move(adsProfile))) {
        if (storedCount >= 0) {
            store.SetInt(PrefsName::limitADS, storedCount);
            store.SetInt(PrefsName::lastDayADS, storedDay);
        }
    }
    // Launch: spawn the manager and let the network initialise and load both ads.
    void Launch(int frames = 3) {
        ads = AdMobADS::instance();
        Step(frames);
    }
    // The callback holds the fixture's address, so the fixture must stay in place and alive until
    // the ad has answered.
    std::function<void()> OnComplete() {
        return [this] { ++completes; };
    }
    std::function<void()> OnError() {
        return [this] { ++errors; };
    }
    int Limit() const { return store.GetInt(PrefsName::limitADS, 0); }
};

TEST(AdMobADS, ElevenAdsADay) {
    AdsFixture f(nlohmann::json{}, 10);
    f.Launch();
    EXPECT_TRUE(AdMobADS::IsNotLimited());  // 10 <= 10
    f.ads->ShowInterstitial(f.OnComplete(), f.OnError());
    f.Step(2);
    EXPECT_EQ(f.Limit(), 11);  // counted when the ad opens, before it is watched
    EXPECT_FALSE(AdMobADS::IsNotLimited());
    // The manager itself never checks the cap: callers do.
    f.Step(200);
    // An ad lasts 120 frames by default, so the 202 frames stepped since the request cover its
    // opening, its full length and the hand-over of its events.
    EXPECT_EQ(f.completes, 1);
}

// Any difference between the stored day and today clears the count, even a stored day that lies
// ahead: with 6 stored on the 5th, 7 becomes 0. With 5 stored the 7 stays. Either way the store
// ends up holding today's day.
TEST(AdMobADS, DailyResetComparesTheDayOfTheMonthOnly) {
    struct Case {
        int storedDay;  // 0: never launched
        bool reset;
    };
    // Today is the 5th; a stored 5 from another month counts as today.
    for (Case c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{6, true}}) {
        AdsFixture f(nlohmann::json{}, 7, c.storedDay);
        if (c.storedDay == 0) {
            f.store.SetInt(PrefsName::lastDayADS, 0);
        }
        f.Launch();
        EXPECT_EQ(f.Limit(), c.reset ? 0 : 7) << c.storedDay;
        EXPECT_EQ(f.store.GetInt(PrefsName::lastDayADS, 0), 5) << c.storedDay;
    }
}

TEST(AdMobADS, ResetOnlyOncePerLaunch) {
    AdsFixture f(nlohmann::json{}, 4, 5);
    f.Launch();
    // The app stays open past midnight: the count carries on against the launch day.
    f.device.Advance(24 * 3600.0f);
    // 86400 seconds after 10:00 on the 5th is 10:00 on the 6th. The stored day is still 5, so a
    // second comparison would clear the count of 4 and show up below.
    ASSERT_EQ(f.device.DayNumber(), 6);
    f.Step();
    f.engine->RegisterScene("next", [] {});
    f.engine->LoadSceneNow("next");  // the manager survives scene loads and does not reset again
    f.Step(2);
    EXPECT_EQ(AdMobADS::instance(), f.ads);
    EXPECT_EQ(f.Limit(), 4);
    EXPECT_EQ(f.store.GetInt(PrefsName::lastDayADS, 0), 5);
}

// A stored 11 is already over the limit of 10 and belongs to today, so the launch does not clear
// it and creates neither ad. A later request finds no ad and reports its error inside the call,
// with no frame stepped.
TEST(AdMobADS, CapReachedAtLaunchLoadsNothing) {
    AdsFixture f(nlohmann::json{}, 11, 5);
    f.Launch();
    EXPECT_TRUE(f.Logged("Limit today is null"));
    EXPECT_EQ(f.ads->rewardedAd, nullptr);
    EXPECT_EQ(f.ads->interstitial, nullptr);
    f.ads->ShowRewarded(f.OnComplete(), f.OnError());
    EXPECT_EQ(f.errors, 1);  // at once
}

// Whatever the outcome, completes and errors add up to 1. Only the earned reward counts as
// completion; closing early, failing to show and failing to load all lead to the error callback.
// The 60 frames leave room for the 30-frame ad and its events.
TEST(AdMobADS, RewardedEndsInExactlyOneCallback) {
    struct Case {
        const char* mode;
        int completes, errors;
        const char* log;
    };
    for (Case c :
         {Case{"reward", 1, 0, "HandleRewardedAdRewarded event received for 1 Reward"},
          Case{"close-early", 0, 1, "HandleRewardedAdClosed event received"},
          Case{"fail-to-show", 0, 1,
               "HandleRewardedAdFailedToShow event received with message: Ad failed to show"},
          Case{"fails-to-load", 0, 1, "HandleRewardedAdFailedToLoad event received with message: No fill"}}) {
        AdsFixture f(nlohmann::json{{"rewarded", c.mode}, {"showFrames", 30}});
        f.Launch();
        f.ads->ShowRewarded(f.OnComplete(), f.OnError());
        f.Step(60);
        EXPECT_EQ(f.completes, c.completes) << c.mode;
        EXPECT_EQ(f.errors, c.errors) << c.mode;
        EXPECT_TRUE(f.Logged(c.log)) << c.mode;
    }
}

// A second request while the first video is on screen would take over its callbacks: the first
// caller's answer would go to the second. It is ignored, and taken again once the ad has answered.
TEST(AdMobADS, ARequestWhileAnAdWaitsForItsAnswerIsIgnored) {
    const std::string ignoredRewarded =
        "ADS: rewarded request ignored: an ad is still waiting for its answer";
    const std::string ignoredInterstitial =
        "ADS: interstitial request ignored: an ad is still waiting for its answer";
    for (const char* mode : {"reward", "close-early", "fail-to-show"}) {
        AdsFixture f(nlohmann::json{{"rewarded", mode}, {"showFrames", 30}});
        f.Launch();
        f.ads->ShowRewarded(f.OnComplete(), f.OnError());
        // Shared by both callbacks of both ignored requests, so a single stray answer of either
        // kind makes it nonzero.
        int late = 0;
        f.ads->ShowRewarded([&] { ++late; }, [&] { ++late; });
        f.ads->ShowInterstitial([&] { ++late; }, [&] { ++late; });
        f.Step(60);
        EXPECT_EQ(f.completes + f.errors, 1) << mode;
        EXPECT_EQ(f.completes, std::string(mode) == "reward" ? 1 : 0) << mode;
        EXPECT_EQ(late, 0) << mode;
        EXPECT_EQ(f.CountLogged(ignoredRewarded), 1) << mode;
        EXPECT_EQ(f.CountLogged(ignoredInterstitial), 1) << mode;
        // An ignored request leaves no entry in the service log, so the one accepted call stands
        // alone. The log must also start empty for each mode, or the second pass would find two
        // entries.
        EXPECT_EQ(ServiceLog::Calls(), std::vector<std::string>{"ads.ShowRewarded"}) << mode;

        // Answered: the next request is taken.
        f.ads->ShowInterstitial([&] { ++late; }, nullptr);
        f.Step(60);
        EXPECT_EQ(late, 1) << mode;
    }
}

// The 15 launch frames outlast the 10-frame load. Of the next 40, the ad takes 30 and its
// replacement is still loading when they run out; 12 more are enough to finish it. Fetching the
// replacement does not touch the daily count, which stays at 1 for the one ad shown.
TEST(AdMobADS, WatchedRewardedIsReplacedByANewOne) {
    AdsFixture f(nlohmann::json{{"showFrames", 30}, {"loadDelayFrames", 10}});
    f.Launch(15);
    AdService::Rewarded* first = f.ads->rewardedAd.get();
    ASSERT_TRUE(first && first->IsLoaded());
    f.ads->ShowRewarded(f.OnComplete(), f.OnError());
    f.Step(40);
    EXPECT_EQ(f.completes, 1);
    ASSERT_NE(f.ads->rewardedAd, nullptr);
    EXPECT_FALSE(f.ads->rewardedAd->IsLoaded());  // loading
    f.Step(12);
    EXPECT_TRUE(f.ads->rewardedAd->IsLoaded());
    EXPECT_EQ(f.errors, 0);
    EXPECT_EQ(f.Limit(), 1);
}

TEST(AdMobADS, NothingReadyFailsAtOnce) {
    AdsFixture f(nlohmann::json{{"loadDelayFrames", 100}});
    f.Launch();
    f.ads->ShowRewarded(f.OnComplete(), f.OnError());
    EXPECT_EQ(f.errors, 1);
    // Without an error callback a failed request must pass silently: no call through an empty
    // function, and no completion in its place.
    f.ads->ShowRewarded(f.OnComplete(), nullptr);  // no error callback: nothing at all
    f.ads->ShowInterstitial(f.OnComplete(), nullptr);
    f.Step(5);
    EXPECT_EQ(f.errors, 1);
    EXPECT_EQ(f.completes, 0);
}

TEST(AdMobADS, ClosedInterstitialRequestsTheNextBeforeCompleting) {
    AdsFixture f(nlohmann::json{{"showFrames", 20}});
    f.Launch();
    ASSERT_TRUE(f.ads->interstitial && f.ads->interstitial->IsLoaded());
    ASSERT_EQ(f.services->ads.interstitialsCreated(), 1);
    // Both start at values the checks below reject, so the test also fails if the completion
    // callback never runs.
    int createdAtCompletion = 0;
    bool loadedAtCompletion = true;
    f.ads->ShowInterstitial(
        [&] {
            createdAtCompletion = f.services->ads.interstitialsCreated();
            loadedAtCompletion = f.ads->interstitial && f.ads->interstitial->IsLoaded();
        },
        f.OnError());
    f.Step(30);
    EXPECT_EQ(createdAtCompletion, 2);
    EXPECT_FALSE(loadedAtCompletion);  // requested, still loading
    EXPECT_TRUE(f.Logged("HandleAdClosed event received"));
    EXPECT_EQ(f.errors, 0);
    EXPECT_TRUE(f.ads->interstitial->IsLoaded());
}

TEST(AdMobADS, InterstitialThatFailsToLoadOnlyLogs) {
    AdsFixture f(nlohmann::json{{"interstitial", "fails-to-load"}});
    f.Launch();
    // The failed load itself calls nobody back. Only the second request below has an error
    // callback, so the count rises by exactly one, and it does so without a frame being stepped.
    int errorsBefore = f.errors;
    f.ads->ShowInterstitial(f.OnComplete(), nullptr);
    f.ads->ShowInterstitial(nullptr, f.OnError());
    EXPECT_TRUE(f.Logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(f.completes, 0);
    EXPECT_EQ(f.errors, errorsBefore + 1);
}

TEST(AdMobADS, SecondCopyRemovesItself) {
    AdsFixture f;
    f.Launch();
    SceneObject* copy = SceneObject::Instantiate(Prefab::Find("Ads"));
    f.Step();
    // Removal may be only requested or already carried out after one frame, so either state is
    // accepted. What matters is that the instance is still the first manager.
    EXPECT_TRUE(copy->destroyRequested() || copy->isDestroyed());
    EXPECT_EQ(AdMobADS::instance(), f.ads);
}

// A refused section must name the offending key in its error and leave the settings as they were:
// after -3 is rejected, showFrames is still 120.
TEST(LocalAdService, BadProfileValuesAreNamed) {
    LocalAdService service;
    std::string error;
    EXPECT_FALSE(service.Configure({{"rewarded", "maybe"}}, &error));
    EXPECT_NE(error.find("\"rewarded\""), std::string::npos) << error;
    EXPECT_FALSE(service.Configure({{"showFrames", -3}}, &error));
    EXPECT_NE(error.find("showFrames"), std::string::npos) << error;
    EXPECT_EQ(service.settings().showFrames, 120);  // unchanged
}

}  // namespace
