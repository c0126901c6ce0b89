/*
 * Runs the play scene as a player would use it: fingers and keys enter through the UI input module
 * or a parsed input script, and the tests read the resulting state of cursor, character, knob,
 * buttons and gun. A test first sets the stored preferences, upgrade levels and device profile,
 * then calls Load, because scene objects read such values while they are created. After that, time
 * advances by Step, by TapOn, which takes two frames, or by a HeadlessBackend run. Much of the
 * game state is static and outlives a scene, so the fixture's destructor puts it back for the next
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "controls/AnalogController.h"
#include "controls/ButtonsBonus.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "engine/input/InputScript.h"
#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameScenes.h"
#include "screens/MultiImageButton.h"
#include "screens/Tutorial.h"
#include "tests/engine/EngineFixture.h"
#include "world/Character.h"
#include "world/Gun.h"

namespace {

/// The real play scene over the repository's assets, on a 1920 x 1080 device, with the UI input
/// module a player's fingers go through.
struct PlayControls : EngineFixture {
    UiInputModule input;
    // Initialised before the constructor body runs, so it still gets the root that was set before
    // the fixture changed it.
    std::string oldRoot = Assets::Root();

    PlayControls() {
        engine->AddModule(&input);
        Assets::SetRoot(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        GameScenes::RegisterAll();
        GlobalValues::isPause = false;
        store.SetInt(PrefsName::isTutorOn, 0);  // these runs are past the first-run tutorial
    }
    ~PlayControls() {
        // The engine belongs to the base class and would outlive this struct's members, yet it was
        // given a pointer to input. Destroying it here, first, keeps that pointer from dangling.
        engine.reset();
        Assets::SetRoot(oldRoot);
        GlobalValues::isPause = false;
        GlobalValues::magnitAdd = 0;
        GlobalValues::invulnerabilityAdd = 0;
        GlobalValues::slowTimeAdd = 0;
        GameController::speedGame = GameController::speedSlow = GameController::speedCamPickup = 1;
        Tutorial::isTutorOn = false;
    }
    void Load() {
        // Preferences and upgrade levels have to be in place before this call; the frame after it
        // lets the new objects run once before a test looks at them.
        engine->LoadSceneNow("play");
        Step();
    }
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    /// Taps the middle of a UI element through the input module.
    void TapOn(const SceneObject& o) {
        Rect r = o.GetScript<RectTransform>()->ScreenRect();
        Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Press and release go into separate frames at the same point, so the module sees a tap
        // and not a drag.
        input.PushDown(0, centre);
        Step();
        input.PushUp(0, centre);
        Step();
    }
};

TEST(PlayControls, ScriptedDragMovesTheCursorAndThenTheCharacter) {
    PlayControls f;
    f.store.SetFloat(PrefsName::sensitivity, 1.5f);  // 0.04 x 1.5 = 0.06 units per pixel
    f.Load();
    // 5 x 1920 / 1080 = 8.889, the half-width of the band the cursor may move in.
    EXPECT_NEAR(GlobalValues::widthGameScreen, 8.89f, 0.005f);
    SceneObject* cursor = f.Find("Cursor");
    SceneObject* body = f.Find("Character");
    SceneObject* knob = f.Find("StickKnob");
    ASSERT_TRUE(cursor && body && knob);
    const Vec3 start = cursor->localPosition();
    // Both start at the same place, so the gap measured later comes from the drag alone.
    ASSERT_EQ(body->localPosition(), start);
    const Vec3 knobStart = knob->localPosition();

    // A finger on the touch area (bottom left): five steps of 20 pixels right and 10 up.
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("1 down 0 300 800\n"
                           "2 move 0 305 800   # only the reference\n"
                           "3 move 0 325 790\n"
                           "4 move 0 345 780\n"
                           "5 move 0 365 770\n"
                           "6 move 0 385 760\n"
                           "7 move 0 405 750\n"
                           "8 up 0 405 750\n",
                           "drag.txt", script, &error))
        << error;
    HeadlessBackend backend;
    backend.SetInput(f.input, script);
    std::vector<Vec3> cursorAt, bodyAt;
    // The callback records positions once per frame, so index i holds the state after script frame
    // i + 1.
    backend.Run(*f.engine, 8, {}, [&](int64_t) {
        cursorAt.push_back(cursor->localPosition());
        bodyAt.push_back(body->localPosition());
    });
    // Index 1 is frame 2, the move to 305.
    EXPECT_EQ(cursorAt[1], start);  // the first drag event moved nothing
    for (int i = 2; i < 7; ++i) {
        // 20 pixels x 0.06 = 1.2 across and 10 x 0.06 = 0.6 up; screen y falls from 800 to 750
        // while the cursor's y rises.
        EXPECT_NEAR(cursorAt[i].x - cursorAt[i - 1].x, 1.2f, 1e-5f) << i;
        EXPECT_NEAR(cursorAt[i].y - cursorAt[i - 1].y, 0.6f, 1e-5f) << i;
    }
    // Five steps of 1.2 and 0.6 add up to 6 and 3; the release in frame 8 adds nothing.
    EXPECT_NEAR(cursorAt[7].x, start.x + 6, 1e-4f);
    EXPECT_NEAR(cursorAt[7].y, start.y + 3, 1e-4f);
    EXPECT_EQ(cursorAt[7].z, start.z);

    // The character eases after it: each frame it closes speed x frame time of the gap, never passing it.
    const float rate = body->GetScript<Character>()->speed * (1.0f / 60.0f);
    ASSERT_GT(rate, 0);
    // At a rate of 1 or more the character would reach or pass the cursor in one frame, and the
    // shrinking checked below would not hold.
    ASSERT_LT(rate, 1);
    float gap = (cursorAt[7] - bodyAt[7]).Length();
    EXPECT_GT(gap, 0.1f);
    EXPECT_GT(bodyAt[7].x, start.x);
    // The cursor stands still now, so the gap shrinks by the factor 1 - rate per frame. The cap of
    // 1200 frames, 20 seconds, ends the loop if it does not, and the check after the loop then
    // fails.
    for (int i = 0; i < 1200 && gap > 1e-3f; ++i) {
        f.Step();
        float now = (cursor->localPosition() - body->localPosition()).Length();
        EXPECT_NEAR(now, gap * (1 - rate), 1e-4f) << "frame " << i;
        EXPECT_LE(body->localPosition().x, cursor->localPosition().x);
        gap = now;
    }
    EXPECT_LE(gap, 1e-3f);

    // The knob went twice the cursor's way until x met its square (8 knob units).
    EXPECT_NEAR(knob->localPosition().x - knobStart.x, 7.2f, 1e-4f);
    // The knob moves 2.4 and 1.2 per step. In x three steps give 7.2 and the fourth would reach
    // 9.6, beyond 8, so it is dropped; in y all five fit, 5 x 1.2 = 6.
    EXPECT_NEAR(knob->localPosition().y - knobStart.y, 6.0f, 1e-4f);
}

TEST(PlayControls, PowerUpGroupForTheStoredSideAndUpgrades) {
    struct Case {
        const char* side;  // stored "BonusPosition": "", "1" or "0"
        int magnit, shield, slow;
        bool tutorial;      // the first-run tutorial still to come
        const char* shown;  // group expected visible, "" for none
    };
    const Case cases[] = {
        {"", 1, 0, 3, false, "buttonsBonusLeft"},
        {"1", 0, 2, 0, false, "buttonsBonusLeft"},
        {"0", 5, 5, 5, false, "buttonsBonusRight"},
        {"0", 0, 0, 0, false, "buttonsBonusRight"},
        {"1", 5, 5, 5, true, ""},
    };
    for (const Case& c : cases) {
        PlayControls f;
        // An empty side leaves the key unset, which tests the default: the left group.
        if (std::string(c.side) != "") f.store.SetInt(PrefsName::bonusPosiition, c.side[0] - '0');
        GlobalValues::magnitAdd = c.magnit;
        GlobalValues::invulnerabilityAdd = c.shield;
        GlobalValues::slowTimeAdd = c.slow;
        f.store.SetInt(PrefsName::isTutorOn, c.tutorial ? 1 : 0);  // the tutorial reads it at creation
        f.Load();
        for (const char* group : {"buttonsBonusLeft", "buttonsBonusRight"}) {
            SceneObject* g = f.Find(group);
            ASSERT_NE(g, nullptr);
            // Both groups are checked, so the unwanted one must be hidden too. With an empty shown
            // neither name matches and both must be hidden.
            EXPECT_EQ(g->activeSelf(), std::string(group) == c.shown) << group << " side '" << c.side << "'";
        }
        if (std::string(c.shown).empty()) continue;
        auto* bonus = f.Find(c.shown)->GetScript<ButtonsBonus>();
        ASSERT_NE(bonus, nullptr);
        // A button shows only for a level above 0: the first case, 1, 0, 3, shows the first and
        // third and hides the shield's.
        EXPECT_EQ(bonus->magnitBtn->object().activeInHierarchy(), c.magnit > 0) << c.shown;
        EXPECT_EQ(bonus->invulnerabilityBtn->object().activeInHierarchy(), c.shield > 0) << c.shown;
        EXPECT_EQ(bonus->slowtimeBtn->object().activeInHierarchy(), c.slow > 0) << c.shown;
    }
}

TEST(PlayControls, PowerUpAndShotButtonsAnswerATap) {
    PlayControls f;
    f.store.SetInt(PrefsName::bonusPosiition, 0);
    GlobalValues::magnitAdd = 1;
    GlobalValues::invulnerabilityAdd = 1;
    GlobalValues::slowTimeAdd = 1;
    f.Load();
    auto* character = f.Find("Character")->GetScript<Character>();
    auto* bonus = f.Find("buttonsBonusRight")->GetScript<ButtonsBonus>();
    f.TapOn(bonus->magnitBtn->object());
    EXPECT_TRUE(character->MagnitIsActive());
    f.TapOn(bonus->invulnerabilityBtn->object());
    EXPECT_TRUE(character->ShieldIsActive());
    f.TapOn(bonus->slowtimeBtn->object());
    EXPECT_TRUE(character->SlowIsActive());

    SceneObject* shot = f.Find("ShotButton");
    ASSERT_NE(shot, nullptr);
    // Asserted before the tap, so that the button going dead afterwards can only come from the
    // shot.
    ASSERT_TRUE(shot->GetScript<Button>()->interactable());
    f.TapOn(*shot);
    EXPECT_FALSE(shot->GetScript<Button>()->interactable());  // the gun fired and cools down
}

TEST(PlayControls, BackKeyLeavesARunOnAndroidOnly) {
    for (const char* platform : {"android", "desktop"}) {
        PlayControls f;
        std::string error;
        ASSERT_TRUE(f.device.LoadFromJson({{"platform", platform}}, "test", &error)) << error;
        f.Load();
        InputScript script;
        ASSERT_TRUE(InputScript::Parse("3 key down back\n4 key up back\n", "back.txt", script, &error))
            << error;
        HeadlessBackend backend;
        backend.SetInput(f.input, script);
        int64_t ran = backend.Run(*f.engine, 10);
        EXPECT_EQ(f.device.QuitRequested(), std::string(platform) == "android") << platform;
        // Run returns the number of frames it ran: the quit request ends it at frame 3, where the
        // key goes down, while on desktop all 10 frames pass.
        EXPECT_EQ(ran, std::string(platform) == "android" ? 3 : 10) << platform;
    }
}

// Automatic fire has its own switch beside the shot button: a tap turns it on (the gun fires by
// itself and the shot button goes away), a second tap turns it off and brings the button back.
TEST(PlayControls, AutoFireToggleSwitchesTheGunAndTheShotButton) {
    PlayControls f;
    f.Load();
    auto* gun = f.Find("Gun")->GetScript<Gun>();
    SceneObject* toggle = f.Find("AutoFireToggle");
    SceneObject* shot = f.Find("ShotButton");
    ASSERT_TRUE(gun && toggle && shot);
    ASSERT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(gun->isAutoShot);
    EXPECT_TRUE(shot->activeInHierarchy());

    f.TapOn(*toggle);
    EXPECT_TRUE(gun->isAutoShot);
    EXPECT_TRUE(toggle->GetScript<Toggle>()->isOn());
    EXPECT_FALSE(shot->activeInHierarchy());
    auto* shotButton = shot->GetScript<Button>();
    // The button object is hidden but its script can still be read, and its interactable state is
    // what reveals a shot here.
    ASSERT_TRUE(shotButton->interactable());
    // The delay in seconds becomes frames, cut to a whole number, with two to spare: a delay of
    // 2.5 s would give 152 frames.
    f.Step(static_cast<int>(gun->timeDelay * 60) + 2);
    EXPECT_FALSE(shotButton->interactable()) << "the gun fired by itself";

    f.TapOn(*toggle);
    EXPECT_FALSE(gun->isAutoShot);
    EXPECT_TRUE(shot->activeInHierarchy());
}

}  // namespace
