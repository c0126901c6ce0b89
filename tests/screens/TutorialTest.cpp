#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "screens/Tutorial.h"
#include "tests/engine/EngineFixture.h"

namespace {

constexpr int kDelayFrames = 90;  // 1.5 s of 1/60 s frames

/// The real play scene on a fresh store, with the UI input module a player's finger goes through.
struct TutorialRun : EngineFixture {
    UiInputModule input;
    std::string oldRoot = Assets::Root();

    TutorialRun() {
        engine->AddModule(&input);
        Assets::SetRoot(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        GameScenes::RegisterAll();
        GlobalValues::isPause = false;
        GlobalValues::magnitAdd = 1;  // one power-up bought, so that its button can appear
    }
    ~TutorialRun() {
        engine.reset();
        Assets::SetRoot(oldRoot);
        GlobalValues::isPause = false;
        GlobalValues::magnitAdd = 0;
        Tutorial::isTutorOn = false;
        GameController::speedGame = 1;
    }
    void Load() {
        engine->LoadSceneNow("play");
        Step();
    }
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    bool Shown(const std::string& name) const {
        SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    Vec2 Centre(const std::string& name) const {
        Rect r = Find(name)->GetScript<RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    float Alpha(const std::string& name) const { return Find(name)->GetScript<Graphic>()->color.a; }
    /// One drag event on the stick area: the held finger moves a pixel (alternating, so it stays).
    void Drag(int n) {
        static int side = 1;
        Vec2 p = Centre("StickArea");
        for (int i = 0; i < n; ++i) {
            side = -side;
            input.PushMove(0, {p.x + static_cast<float>(side), p.y});
            Step();
        }
    }
    void Tap(const std::string& name) {
        Vec2 c = Centre(name);
        input.PushDown(1, c);
        Step();
        input.PushUp(1, c);
        Step();
    }
};

// The whole tutorial as a first-time player meets it: the hint after 1.5 s, the drag step ending on
// the 250th drag event, the shot step, the stored flag, and a second run without any of it.
TEST(Tutorial, FirstRunTeachesDragThenShotAndTheNextRunSkipsIt) {
    TutorialRun f;
    f.Load();
    EXPECT_TRUE(Tutorial::isTutorOn);
    EXPECT_FALSE(f.Shown("StickArea"));
    EXPECT_FALSE(f.Shown("ShotButton"));
    EXPECT_FALSE(f.Shown("buttonsBonusLeft"));

    // Waiting: the run goes on for 1.5 s, then pauses with the drag hint.
    f.Step(kDelayFrames - 2);
    EXPECT_EQ(Tutorial::numStep, 0);
    EXPECT_FALSE(GlobalValues::isPause);
    f.Step(2);
    ASSERT_EQ(Tutorial::numStep, 1);
    EXPECT_TRUE(GlobalValues::isPause);
    EXPECT_TRUE(f.Shown("TutorialHand"));
    EXPECT_TRUE(f.Shown("TutorialCaption"));
    EXPECT_TRUE(f.Shown("StickArea"));
    EXPECT_EQ(f.Find("TutorialCaption")->FindChild("Text")->GetScript<Text>()->text,
              TermTable::Get("Tutorial/step1"));
    f.Step(120);  // the pause holds without a drag
    EXPECT_TRUE(GlobalValues::isPause);

    // The finger goes down on the stick area: the press itself is not a drag.
    f.input.PushDown(0, f.Centre("StickArea"));
    f.Step();
    EXPECT_TRUE(GlobalValues::isPause);
    // The first drag lifts the pause and fades the hint one step; the cursor does not move yet.
    const Vec3 cursor = f.Find("Cursor")->localPosition();
    f.Drag(1);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_EQ(f.Find("Cursor")->localPosition(), cursor);
    EXPECT_FLOAT_EQ(f.Alpha("TutorialHand"), 1 - 0.008f);
    EXPECT_FLOAT_EQ(f.Alpha("TutorialCaption"), 1 - 0.004f);

    // The hand is gone after 125 drags, the caption after 250, which starts the shot step.
    f.Drag(123);
    EXPECT_GT(f.Alpha("TutorialHand"), 0);
    f.Drag(1);
    EXPECT_LE(f.Alpha("TutorialHand"), 0);
    f.Drag(124);
    EXPECT_EQ(Tutorial::numStep, 1);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(f.Shown("ShotButton"));
    f.Drag(1);  // the 250th
    ASSERT_EQ(Tutorial::numStep, 2);
    EXPECT_TRUE(GlobalValues::isPause);
    EXPECT_FALSE(f.Shown("TutorialHand"));
    EXPECT_TRUE(f.Shown("TutorialCaption"));
    EXPECT_EQ(f.Alpha("TutorialCaption"), 1);
    EXPECT_EQ(f.Find("TutorialCaption")->FindChild("Text")->GetScript<Text>()->text,
              TermTable::Get("Tutorial/step2"));
    EXPECT_TRUE(f.Shown("ShotButton"));
    f.input.PushUp(0, f.Centre("StickArea"));
    f.Step();

    // The shot ends the tutorial for good and brings the power-up buttons.
    EXPECT_EQ(f.store.GetInt(PrefsName::isTutorOn, 1), 1);
    f.Tap("ShotButton");
    EXPECT_EQ(Tutorial::numStep, 3);
    EXPECT_FALSE(Tutorial::isTutorOn);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(f.Shown("TutorialCaption"));
    EXPECT_EQ(f.store.GetInt(PrefsName::isTutorOn, 1), 0);
    EXPECT_TRUE(f.Shown("buttonsBonusLeft"));
    EXPECT_TRUE(f.Shown("magnitBtn"));

    // The next run: everything laid out, no pause, no hint.
    f.Load();
    EXPECT_FALSE(Tutorial::isTutorOn);
    EXPECT_TRUE(f.Shown("StickArea"));
    EXPECT_TRUE(f.Shown("ShotButton"));
    EXPECT_TRUE(f.Shown("buttonsBonusLeft"));
    f.Step(kDelayFrames + 30);
    EXPECT_EQ(Tutorial::numStep, 0);
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(f.Shown("TutorialHand"));
}

// A run left during step 1 (a death or a scene change between drags) keeps the flag: the next run
// starts the tutorial again from its beginning.
TEST(Tutorial, LeavingHalfWayRepeatsItNextRun) {
    TutorialRun f;
    f.Load();
    f.Step(kDelayFrames);
    f.input.PushDown(0, f.Centre("StickArea"));
    f.Step();
    f.Drag(40);
    ASSERT_EQ(Tutorial::numStep, 1);
    f.input.PushUp(0, f.Centre("StickArea"));
    f.Step();
    f.Load();
    EXPECT_EQ(f.store.GetInt(PrefsName::isTutorOn, 1), 1);
    EXPECT_TRUE(Tutorial::isTutorOn);
    EXPECT_EQ(Tutorial::numStep, 0);
    f.Step(kDelayFrames);
    EXPECT_EQ(Tutorial::numStep, 1);
    EXPECT_EQ(f.Alpha("TutorialHand"), 1);
}

}  // namespace
