// The play scene's screens on the phone shapes in use (16:9, 20:9, 4:3): steering, the pause and
// its ways out, the continue offer, the result window and the shot button, driven as a player
// does, through the input module and the real layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/ShotCooldown.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "economy/Shop.h"
#include "engine/input/UiInputModule.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Quest.h"
#include "progression/ResultWindow.h"
#include "progression/RewardWindow.h"
#include "scenes/GameScenes.h"
#include "screens/DebugScreen.h"
#include "screens/PauseWindow.h"
#include "services/ADSWindow.h"
#include "tests/services/ServicesFixture.h"
#include "world/Gun.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
// Tests pick shapes by index, so keep the order. The last entry has the ratio of the first with
// 2.25 times the pixels, which tells a dependence on pixels from one on shape.
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"20:9", 2400, 1080}, {"4:3", 1600, 1200}, {"1080p", 1920, 1080}};

/// The real play scene with the local services, on a screen of the given size, with the input
/// module a player's fingers and keys go through.
struct PhoneScreens : ServicesFixture {
    UiInputModule input;
    // Taken once, after the first load. A test that loads another scene has to read
    // GameController::instance again, as the last test does.
    GameController* run = nullptr;

    explicit PhoneScreens(Shape shape, const char* platform = "desktop", int crystals = 0)
        : ServicesFixture({{"platform", platform}, {"network", "local"}, {"ads", {{"rewarded", "reward"}}}}) {
        engine->AddModule(&input);
        device.SetScreenSize(shape.width, shape.height);
        GameScenes::RegisterAll();
        // Settings and crystals are stored before the load, so the scene finds them from its first
        // frame.
        store.SetInt(PrefsName::isTutorOn, 0);
        store.SetInt(PrefsName::crystal, crystals);
        TermTable::Load(Assets::Path("terms"), nullptr);
        TermTable::SetLanguage(1);
        engine->LoadSceneNow("play");
        Step(30);
        run = GameController::instance;
    }
    // The pause flag, the speeds and the language are static and outlive the fixture; left as they
    // are, they would leak into the next test.
    ~PhoneScreens() {
        // The engine holds the address of input, which as a member of this struct would be
        // destroyed before the base's engine. Ending the engine here also takes the scene down
        // before the statics are put back.
        engine.reset();
        GlobalValues::isPause = false;
        GameController::speedGame = GameController::speedSlow = GameController::speedCamPickup = 1;
        TermTable::SetLanguage(1);
    }
    // Null when no object has the name, which the network label test relies on.
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    static Vec2 Centre(const SceneObject& o) {
        Rect r = o.GetScript<RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Takes two frames, press and release. The point is worked out once, so the release lands
    // where the press did even if the object has moved meanwhile.
    void Tap(const SceneObject& o) {
        Vec2 at = Centre(o);
        input.PushDown(0, at);
        Step();
        input.PushUp(0, at);
        Step();
    }
    // One press of Escape, also two frames long.
    void Key() {
        input.PushKeyDown(Input::Key::Escape);
        Step();
        input.PushKeyUp(Input::Key::Escape);
        Step();
    }
    // Looked up on each call, so it stays right after a reload; the scene must hold a PauseWindow.
    PauseWindow* pause() const { return Find("PauseWindow")->GetScript<PauseWindow>(); }
    // Damage equal to full health ends the run in one hit. It leads to the continue offer first,
    // not to the result.
    void Die() { run->GetCharacterDamage(run->MaxHP()); }
};

Rect Screen(const SceneObject& o) {
    return o.GetScript<RectTransform>()->ScreenRect();
}

// Strict comparisons: rectangles that merely share an edge do not overlap. One ending at x 10 and
// one starting there give false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(PhoneScreens, TheSameShareOfTheScreensHeightSteersTheCatEquallyFarOnEveryScreen) {
    for (float setting : {1.0f, 2.0f}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.name) + " setting " + std::to_string(setting));
            PhoneScreens f(shape);
            // The constructor has already made a play scene without this value, hence the second
            // load below.
            f.store.SetFloat(PrefsName::sensitivity, setting);
            f.engine->LoadSceneNow("play");  // the setting is read when the scene is made
            f.Step(2);
            SceneObject* cursor = f.Find("Cursor");
            // Measured after the reload, since the check is on the difference and not on a fixed
            // position.
            float startY = cursor->localPosition().y;
            // A finger on the stick area sweeps up 4 % of the screen's height in four steps, after
            // the first drag event that only takes the reference.
            Vec2 at{shape.width * 0.15f, shape.height * 0.8f};
            f.input.PushDown(0, at);
            f.Step();
            for (int i = 0; i <= 4; ++i) {
                // Screen y grows downwards, so subtracting moves the finger up while the cursor's
                // own y rises. The extra pixel in x makes the event at i = 0 a real move although
                // its height is unchanged.
                f.input.PushMove(0, {at.x + 1, at.y - shape.height * 0.01f * static_cast<float>(i)});
                f.Step();
            }
            f.input.PushUp(0, at);
            f.Step();
            // 0.04 units per pixel of a 1080-pixel screen: 4 % of 1080 pixels is 1.728 units.
            EXPECT_NEAR(cursor->localPosition().y - startY, 1.728f * setting, 0.002f);
        }
    }
}

TEST(PhoneScreens, EscapeOpensAndClosesThePauseOnTheDesktop) {
    PhoneScreens f(kShapes[0]);
    f.Key();
    // The run is held from the start of the opening, while the panel is still growing.
    EXPECT_TRUE(GlobalValues::isPause);
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Opening);
    // Opening and closing take eleven steps each, so 15 frames see either through.
    f.Step(15);
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Open);
    f.Key();
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Closing);
    f.Step(15);
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Hidden);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(f.run->StateName(), "running");

    // A dead run is held by the continue offer: Escape does not put a pause over it.
    f.Die();
    ASSERT_EQ(f.run->StateName(), "continue");
    f.Key();
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Hidden);
}

TEST(PhoneScreens, EscapeOnAPhoneIsTheBackKeyNotThePause) {
    PhoneScreens f(kShapes[1], "android");
    f.Key();
    EXPECT_EQ(f.pause()->state(), ModalWindow::State::Hidden);
    EXPECT_TRUE(f.device.QuitRequested()) << "the back key leaves the game on Android";
}

TEST(PhoneScreens, TheBackKeyInTheMenuClosesAnOpenWindowBeforeItLeavesTheGame) {
    struct Window {
        const char* button;
        const char* root;
        // GetScript needs the concrete class at compile time, so each row brings its own lookup;
        // lambdas without captures convert to this plain pointer.
        ModalWindow* (*script)(SceneObject*);
    };
    const Window windows[] = {
        {"ShopButton", "ShopWindow", [](SceneObject* o) -> ModalWindow* { return o->GetScript<Shop>(); }},
        {"QuestButton", "QuestWindow", [](SceneObject* o) -> ModalWindow* { return o->GetScript<Quest>(); }},
        {"RewardButton", "RewardWindow",
         [](SceneObject* o) -> ModalWindow* { return o->GetScript<RewardWindow>(); }},
    };
    for (const char* platform : {"desktop", "android"}) {
        PhoneScreens f(kShapes[2], platform);
        f.engine->LoadSceneNow("menu");
        f.Step(20);
        // The windows take turns in one scene, so each has to be hidden again before the next
        // button is tapped.
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(platform) + " " + w.root);
            SceneObject* root = f.Find(w.root);
            ASSERT_NE(root, nullptr);
            ModalWindow* window = w.script(root);
            ASSERT_NE(window, nullptr);
            f.Tap(*f.Find(w.button));
            f.Step(15);
            ASSERT_EQ(window->state(), ModalWindow::State::Open);
            // Held over a few frames, the key is one press: it closes the window only.
            f.input.PushKeyDown(Input::Key::Escape);
            // Fewer frames than the close needs, so the window is still caught closing.
            f.Step(4);
            EXPECT_EQ(window->state(), ModalWindow::State::Closing);
            EXPECT_FALSE(f.device.QuitRequested());
            f.input.PushKeyUp(Input::Key::Escape);
            f.Step(15);
            EXPECT_EQ(window->state(), ModalWindow::State::Hidden);
        }
        f.Key();
        EXPECT_TRUE(f.device.QuitRequested()) << platform << ": no window open, the key leaves the game";
    }
}

TEST(PhoneScreens, HomeInThePauseLeavesForTheMenuWithoutAResult) {
    PhoneScreens f(kShapes[2]);
    // A record to find unchanged at the end: leaving by Home must not go through SetScore.
    f.store.SetInt(PrefsName::score, 900);
    f.Step(600);  // a run with some distance
    ASSERT_GT(f.run->Distance(), 0);
    int money = f.store.GetInt(PrefsName::money, 0);
    f.Tap(*f.Find("PauseButton"));
    f.Step(15);
    ASSERT_EQ(f.pause()->state(), ModalWindow::State::Open);
    SceneObject* home = f.Find("PauseWindow")->FindChild("Window")->FindChild("Home");
    ASSERT_NE(home, nullptr);
    f.Tap(*home);
    f.Step(2);
    EXPECT_EQ(SceneManager::CurrentName(), "menu");
    EXPECT_EQ(f.store.GetInt(PrefsName::score, 0), 900);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), money) << "the run's coins are dropped";
    EXPECT_EQ(f.store.GetInt(std::string(PrefsName::questProgress) + "1", 0), 0) << "no finished run counted";
    // Other services may have logged calls, so each entry is searched. The distance follows the
    // name in a post, hence the match on part of the text.
    for (const std::string& call : ServiceLog::Calls())
        EXPECT_EQ(call.find("leaderboard.SendPost"), std::string::npos) << call;
}

// Without crystals the pay button is hidden and the ad button stands in the middle. With one
// crystal both show, the ad button on the left, and the middle lies halfway between them.
TEST(PhoneScreens, TheContinueOfferCentresALoneButtonAndCountsItsSecondsDown) {
    for (int crystals : {0, 1}) {
        SCOPED_TRACE(crystals);
        PhoneScreens f(kShapes[2], "desktop", crystals);
        f.Die();
        ASSERT_EQ(f.run->StateName(), "continue");
        // Lets the panel reach full scale before button positions are measured; these 12 frames
        // are also the first 0.2 s of the count.
        f.Step(12);
        SceneObject* panel = f.run->adsWindow->window;
        float middle = PhoneScreens::Centre(*panel).x;
        float watch = PhoneScreens::Centre(f.run->adsWindow->btnADS->object()).x;
        if (crystals == 0) {
            EXPECT_FALSE(f.run->adsWindow->btnCry->object().activeSelf());
            EXPECT_NEAR(watch, middle, 1.0f);
        } else {
            float pay = PhoneScreens::Centre(f.run->adsWindow->btnCry->object()).x;
            EXPECT_NEAR((watch + pay) / 2, middle, 1.0f);
            EXPECT_LT(watch, pay);
        }
        // The readings fit six seconds rounded up: 5.8 left shows 6, 4.8 shows 5 and 0.8 shows 1.
        Text* seconds = panel->FindChild("Ring")->FindChild("Seconds")->GetScript<Text>();
        EXPECT_EQ(seconds->text, "6");
        f.Step(60);  // 1.2 s in
        EXPECT_EQ(seconds->text, "5");
        f.Step(240);  // 5.2 s in
        EXPECT_EQ(seconds->text, "1");
    }
}

TEST(PhoneScreens, TheResultWindowShowsTheBestDistanceAndDistancesCarryTheirUnit) {
    PhoneScreens f(kShapes[0]);
    f.store.SetInt(PrefsName::score, 1500);
    f.Step(300);
    f.Die();
    // 400 frames are about 6.7 seconds, longer than the count of six.
    f.Step(400);  // the offer runs out
    ASSERT_EQ(f.run->StateName(), "result");
    ResultWindow* w = f.run->resultWindow;
    std::string d = std::to_string(f.run->Distance());
    EXPECT_EQ(w->scoreText->text, d) << "the bare number, which the share text frames";
    EXPECT_EQ(w->scoreText->DisplayText(), d + " m");
    Text* best = w->window->FindChild("Best")->GetScript<Text>();
    EXPECT_EQ(best->DisplayText(), "Best: 1500 m");
    EXPECT_EQ(f.Find("DistanceLabel")->GetScript<Text>()->DisplayText(), d + " m");
    // The window is already built, so its labels have to follow the language without being set
    // again. The fixture's destructor puts the language back.
    TermTable::SetLanguage(0);
    EXPECT_EQ(best->DisplayText(), "Лучший: 1500 м");
    EXPECT_EQ(w->scoreText->DisplayText(), d + " м");
}

TEST(PhoneScreens, AnOpenWindowLeavesTheHudsNumbersInSightOnEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        PhoneScreens f(shape);
        // Taken before any window opens, in screen pixels like the panel's rectangle.
        std::vector<Rect> hud;
        for (const char* name :
             {"DistanceLabel", "CoinLabel", "CrystalLabel", "CoinIcon", "CrystalIcon", "HealthBar"})
            hud.push_back(Screen(*f.Find(name)));
        // Call it when the window has begun to open: it waits for full scale, where the panel
        // covers the most. A failed ASSERT leaves the lambda, not the test.
        auto check = [&](ModalWindow* w, const char* which) {
            SCOPED_TRACE(which);
            f.Step(15);
            ASSERT_EQ(w->state(), ModalWindow::State::Open);
            Rect panel = Screen(*w->window);
            EXPECT_GE(panel.x, 0);
            EXPECT_LE(panel.x + panel.width, static_cast<float>(shape.width));
            EXPECT_LE(panel.y + panel.height, static_cast<float>(shape.height));
            for (const Rect& r : hud) EXPECT_FALSE(Overlap(panel, r)) << "covers a HUD number at y " << r.y;
        };
        f.Tap(*f.Find("PauseButton"));
        check(f.pause(), "pause");
        f.pause()->Hide();
        // The pause lasts until its panel is gone, so the run is released before it is ended.
        f.Step(15);
        f.Die();
        check(f.run->adsWindow, "continue offer");
        // The offer runs out and the result window opens without a tap.
        f.Step(400);
        check(f.run->resultWindow, "result");
    }
}

TEST(PhoneScreens, TheShotButtonShowsItsCooldownAsARadialFill) {
    PhoneScreens f(kShapes[1]);
    SceneObject* shot = f.Find("ShotButton");
    auto* cooldown = shot->FindChild("Cooldown")->GetScript<ShotCooldown>();
    Image* fill = shot->FindChild("Cooldown")->GetScript<Image>();
    ASSERT_EQ(fill->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(fill->fillAmount, 0);
    f.Tap(*shot);
    Gun* gun = cooldown->gun;
    EXPECT_FALSE(gun->btnShot->interactable());
    EXPECT_GT(fill->fillAmount, 0.95f);
    // Half the delay in frames at 60 a second. The tolerance below covers the frames the tap took
    // and the fraction the cast drops.
    f.Step(static_cast<int>(gun->timeDelay * 60 / 2));
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.03f);
    // The two extra frames make up for both casts: a delay of 0.75 s is 45 frames, but its halves
    // of 22.5 are cut to 22 and give 44.
    f.Step(static_cast<int>(gun->timeDelay * 60 / 2) + 2);
    EXPECT_TRUE(gun->btnShot->interactable());
    EXPECT_EQ(fill->fillAmount, 0);
}

TEST(PhoneScreens, TheNetworkLabelShowsOnlyInTheDebugOverlay) {
    {
        PhoneScreens f(kShapes[0]);
        EXPECT_EQ(f.Find("TestText"), nullptr);
        EXPECT_EQ(f.run->testText, nullptr);
    }
    PhoneScreens f(kShapes[0]);
    ASSERT_NE(DebugScreen::instance(), nullptr);
    // The fixture made its scene before DebugScreen was asked for, so the scene is made again to
    // get the label.
    f.engine->LoadSceneNow("play");
    f.Step(2);
    ASSERT_NE(f.Find("TestText"), nullptr);
    // Goes through the static instance because f.run belongs to the scene just replaced.
    GameController::instance->GetCharacterDamage(GameController::instance->MaxHP());
    EXPECT_EQ(f.Find("TestText")->GetScript<Text>()->text, "Wi-Fi");
}

}  // namespace
