#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/UiInputModule.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/ResultWindow.h"
#include "scenes/GameScenes.h"
#include "services/ADSWindow.h"
#include "tests/services/ServicesFixture.h"

namespace {

// The real play scene with the local services and the UI input module a player's fingers go
// through; the run is ended by a fatal hit.
struct DeathFixture : ServicesFixture {
    GameController* run = nullptr;
    UiInputModule input;

    explicit DeathFixture(const char* network, nlohmann::json ads, int crystals)
        : ServicesFixture({{"network", network}, {"ads", std::move(ads)}}) {
        engine->AddModule(&input);
        GameScenes::RegisterAll();
        store.SetInt(PrefsName::isTutorOn, 0);
        // A returning player: the first launch's push subscription is no part of these runs.
        store.SetInt(PrefsName::firstSubscribe, 0);
        store.SetInt(PrefsName::crystal, crystals);
        engine->LoadSceneNow("play");
        Step(30);
        run = GameController::instance;
    }
    ~DeathFixture() {
        engine.reset();
        GlobalValues::isPause = false;
        GameController::speedGame = 1;
    }
    void Die() { run->GetCharacterDamage(run->MaxHP()); }
    ADSWindow* offer() const { return run->adsWindow; }
    ResultWindow* result() const { return run->resultWindow; }
    bool OfferVisible() const {
        return offer()->object().activeInHierarchy() && offer()->window->activeSelf();
    }
    // Steps until the run controller reports `state`; returns the frames it took (limit + 1 if never).
    int FramesUntil(const std::string& state, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (run->StateName() == state) return n;
        }
        return limit + 1;
    }
    int Get(std::string_view key) const { return store.GetInt(key, 0); }
    /// Finger down on the middle of a button (this frame), up on the next.
    void TapOn(const Button& b) {
        Rect r = b.object().GetScript<RectTransform>()->ScreenRect();
        Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, centre);
        Step();
        input.PushUp(0, centre);
        Step();
    }
    int Posts() const {
        int n = 0;
        for (const auto& c : ServiceLog::Calls()) n += c.rfind("leaderboard.SendPost", 0) == 0 ? 1 : 0;
        return n;
    }
};

nlohmann::json Ads(const char* rewarded = "reward") {
    return {{"rewarded", rewarded}, {"showFrames", 90}};
}

TEST(DeathFlow, ContinueByVideo) {
    DeathFixture f("local", Ads(), 0);
    ASSERT_NE(f.run, nullptr);
    f.Die();
    EXPECT_TRUE(GlobalValues::isPause);
    EXPECT_EQ(f.run->StateName(), "continue");
    EXPECT_TRUE(f.OfferVisible());
    EXPECT_TRUE(f.offer()->btnADS->object().activeSelf());
    EXPECT_FALSE(f.offer()->btnCry->object().activeSelf());
    f.Step(10);
    ASSERT_TRUE(f.offer()->btnADS->Press());
    EXPECT_FALSE(f.offer()->isActiveTimer);
    EXPECT_LT(f.FramesUntil("running", 200), 200);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(f.run->CurHP(), f.run->MaxHP());
    EXPECT_FALSE(f.offer()->object().activeSelf());
    EXPECT_EQ(f.Get(PrefsName::limitADS), 1);

    // The second death goes straight to the result.
    f.Step(30);
    f.Die();
    EXPECT_EQ(f.run->StateName(), "result");
    EXPECT_FALSE(f.offer()->object().activeSelf());
    EXPECT_EQ(ServiceLog::Calls().front(), "ads.ShowRewarded");
}

TEST(DeathFlow, ContinueByCrystalOffline) {
    DeathFixture f("none", Ads(), 1);
    f.Die();
    EXPECT_EQ(f.run->StateName(), "continue");
    EXPECT_FALSE(f.offer()->btnADS->object().activeSelf());
    EXPECT_TRUE(f.offer()->btnCry->object().activeSelf());
    f.Step(5);
    ASSERT_TRUE(f.offer()->btnCry->Press());
    EXPECT_EQ(f.Get(PrefsName::crystal), 0);
    EXPECT_EQ(f.run->StateName(), "running");
    EXPECT_EQ(f.run->CurHP(), f.run->MaxHP());
    EXPECT_FALSE(GlobalValues::isPause);
    // The hidden offer's countdown does not end the run later.
    f.Step(500);
    EXPECT_EQ(f.run->StateName(), "running");
    EXPECT_TRUE(ServiceLog::Calls().empty());
}

TEST(DeathFlow, VideoFailuresOpenTheResultWhenTheAdEnds) {
    struct Case {
        const char* mode;
        int maxFrames;  // the countdown alone would take 361
        int opened;     // ads counted against today's cap
    };
    // Closed early: half of the 90 ad frames and the event hand-overs. Failing to show: the next
    // frames. Nothing loaded: at once, inside the tap.
    for (Case c : {Case{"close-early", 60, 1}, Case{"fail-to-show", 3, 0}, Case{"fails-to-load", 0, 0}}) {
        DeathFixture f("local", Ads(c.mode), 0);
        f.Die();
        ASSERT_EQ(f.run->StateName(), "continue") << c.mode;
        ASSERT_TRUE(f.offer()->btnADS->Press()) << c.mode;
        int frames = f.run->StateName() == "result" ? 0 : f.FramesUntil("result", 400);
        EXPECT_LE(frames, c.maxFrames) << c.mode;
        EXPECT_FALSE(f.offer()->object().activeSelf()) << c.mode;
        EXPECT_TRUE(f.result()->window->activeSelf()) << c.mode;
        EXPECT_EQ(f.Get(PrefsName::limitADS), c.opened) << c.mode;
        EXPECT_EQ(f.run->CurHP() < 1, true) << c.mode;
    }
}

TEST(DeathFlow, CountdownOnFrameTimeDuringThePause) {
    DeathFixture f("local", Ads(), 0);
    f.store.SetInt(PrefsName::score, 0);
    int32_t distance = f.run->Distance();
    f.run->GetCharacterBonus(TypeBonus::money);
    f.Die();
    ASSERT_TRUE(GlobalValues::isPause);
    // Frames of 1/60 s until the time left reaches 0, then the frame that closes the offer.
    float t = 6.0f;
    int expected = 0;
    while (t > 0) {
        t -= 1.0f / 60.0f;
        ++expected;
    }
    ++expected;
    EXPECT_EQ(f.FramesUntil("result"), expected);
    EXPECT_EQ(f.offer()->fill->fillAmount, 0.0f);

    // The result credited the haul and kept the record.
    int32_t coins = f.run->MoneyForLvl();
    EXPECT_EQ(f.Get(PrefsName::money), coins);
    EXPECT_EQ(f.Get(PrefsName::score), distance);
    EXPECT_EQ(f.Get(std::string(PrefsName::questProgress) + "0"), distance);
    EXPECT_EQ(f.Get(std::string(PrefsName::questProgress) + "1"), 1);
}

// A hurried player taps twice, three frames apart, before the offer has reacted. Whatever the
// buttons and the video's outcome, the offer ends once: either the run goes on (and its one
// crediting comes at the second death) or the result window opens and credits once.
TEST(DeathFlow, ADoubleTapOnTheOfferEndsItOnce) {
    enum class First { Watch, Crystal };
    enum class Second { Watch, Crystal };
    struct Case {
        const char* name;
        const char* rewarded;
        First first;
        Second second;
        bool resumes;      // the offer ends in a continued run (else in the result window)
        int adsOpened;     // LimitADS afterwards
        int crystalsLeft;  // of the one the player had
    };
    for (Case c :
         {Case{"watch twice", "reward", First::Watch, Second::Watch, true, 1, 1},
          Case{"watch then crystal", "reward", First::Watch, Second::Crystal, true, 1, 1},
          Case{"watch twice, video closed early", "close-early", First::Watch, Second::Watch, false, 1, 1},
          Case{"crystal then watch", "reward", First::Crystal, Second::Watch, true, 0, 0}}) {
        DeathFixture f("local", Ads(c.rewarded), 1);
        for (int i = 0; i < 3; ++i) f.run->GetCharacterBonus(TypeBonus::money);
        f.Die();
        ASSERT_EQ(f.run->StateName(), "continue") << c.name;
        f.Step(20);  // the offer has opened
        Button* watch = f.offer()->btnADS;
        Button* crystal = f.offer()->btnCry;
        f.TapOn(c.first == First::Watch ? *watch : *crystal);
        f.Step();
        f.TapOn(c.second == Second::Watch ? *watch : *crystal);
        f.FramesUntil(c.resumes ? "running" : "result", 300);
        f.Step(120);  // long past the end of the video
        if (c.resumes) {
            EXPECT_EQ(f.run->StateName(), "running") << c.name;
            EXPECT_FALSE(f.result()->window->activeSelf()) << c.name << ": no result under the run";
            EXPECT_EQ(f.Get(PrefsName::money), 0) << c.name << ": nothing credited yet";
            EXPECT_EQ(f.Posts(), 0) << c.name;
            f.run->GetCharacterBonus(TypeBonus::money);
            f.Die();
        }
        EXPECT_EQ(f.run->StateName(), "result") << c.name;
        EXPECT_FALSE(f.OfferVisible()) << c.name;
        EXPECT_GT(f.run->MoneyForLvl(), 0) << c.name;
        EXPECT_EQ(f.Get(PrefsName::money), f.run->MoneyForLvl()) << c.name << ": credited once";
        EXPECT_EQ(f.Posts(), 1) << c.name;
        EXPECT_EQ(f.Get(std::string(PrefsName::questProgress) + "1"), 1) << c.name;
        EXPECT_EQ(f.Get(PrefsName::limitADS), c.adsOpened) << c.name;
        EXPECT_EQ(f.Get(PrefsName::crystal), c.crystalsLeft) << c.name;
    }
}

TEST(DeathFlow, OfflineWithoutCrystalsGoesStraightToTheResult) {
    DeathFixture f("none", Ads(), 0);
    f.Die();
    EXPECT_EQ(f.run->StateName(), "result");
    EXPECT_FALSE(f.OfferVisible());
    EXPECT_FALSE(f.result()->adsBtn->activeSelf());
    EXPECT_EQ(ServiceLog::Calls(),
              std::vector<std::string>{"leaderboard.SendPost " + std::to_string(f.run->Distance())});

    // Leaving to "play" starts a new run.
    GameController* old = f.run;
    f.Step(12);
    f.result()->OpenScene("play");
    f.Step(2);
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_NE(GameController::instance, old);
    EXPECT_EQ(GameController::instance->StateName(), "running");
}

// The pause button carries the click sound beside its button: a tap through the input path
// pauses the run and is heard as exactly one click.
TEST(PlayWindows, TappingThePauseButtonClicksOnce) {
    RecordingAudioOutput audio;
    DeathFixture f("local", Ads(), 0);
    SceneObject* button = f.engine->Find("PauseButton");
    ASSERT_NE(button, nullptr);
    audio.ClearRecord();
    f.TapOn(*button->GetScript<Button>());
    EXPECT_TRUE(GlobalValues::isPause);
    std::vector<std::string> clips = audio.PlayedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "sounds/sfx0_click"), 1);
}

TEST(PlayWindows, PauseButtonPausesUntilTheWindowHasClosed) {
    DeathFixture f("local", Ads(), 0);
    SceneObject* button = f.engine->Find("PauseButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetScript<Button>()->Press());
    EXPECT_TRUE(GlobalValues::isPause);
    int32_t distance = f.run->Distance();
    f.Step(60);
    EXPECT_EQ(f.run->Distance(), distance);
    SceneObject* resume = f.engine->Find("PauseWindow")->FindChild("Window")->FindChild("Resume");
    ASSERT_TRUE(resume->GetScript<Button>()->Press());
    EXPECT_TRUE(GlobalValues::isPause);  // until the panel has shrunk away
    f.Step(15);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(f.run->StateName(), "running");
}

}  // namespace
