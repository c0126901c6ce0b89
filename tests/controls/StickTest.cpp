#include <gtest/gtest.h>

#include <string>

#include "controls/AnalogController.h"
#include "controls/Cursor.h"
#include "controls/StickObserver.h"
#include "core/PrefsName.h"
#include "tests/controls/ControlsFixture.h"

namespace {

/// A touch area over the whole screen (2560 x 1440 pixels) steering a cursor that starts at the origin.
struct StickFixture : ControlsFixture {
    SceneObject* cursorObj = nullptr;
    Cursor* cursor = nullptr;
    AnalogController* area = nullptr;

    explicit StickFixture(float setting = 1) {
        store.SetFloat(PrefsName::sensitivity, setting);
        cursorObj = SceneObject::Create("cursor");
        cursor = cursorObj->AddScript<Cursor>();
        area = MakeStretched(canvas, "area")->AddScript<AnalogController>();
        area->cursor = cursor;
        Step();
    }
    Vec3 At() const { return cursorObj->localPosition(); }
};

TEST(Cursor, BandHalfWidthFollowsTheScreen) {
    struct Case {
        int w, h;
        float minY;
        float expected;
    };
    for (Case c : {Case{1920, 1080, -5, 8.888889f}, Case{2560, 1440, -5, 8.888889f}, Case{2000, 1000, -5, 10},
                   Case{1080, 1920, -4, 2.25f}}) {
        EngineFixture f;
        std::string error;
        ASSERT_TRUE(f.device.LoadFromJson({{"screen", {c.w, c.h}}}, "profile.json", &error)) << error;
        GlobalValues::widthGameScreen = 7;
        SceneObject* o = SceneObject::Create("cursor");
        auto* cursor = o->AddScript<Cursor>();
        cursor->minY = c.minY;
        f.Step();
        EXPECT_FLOAT_EQ(cursor->deltaX, c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(GlobalValues::widthGameScreen, cursor->deltaX);
    }
    EXPECT_NEAR(GlobalValues::widthGameScreen, 2.25f, 1e-6f);
    GlobalValues::widthGameScreen = 7;
}

TEST(Cursor, StepReachingABoundIsDroppedOnThatAxisOnly) {
    // 2000 x 1000 gives a band of |x| < 10 exactly, and -5 < y < 3.
    struct Case {
        Vec3 from;
        Vec2 step;
        Vec3 to;
    };
    const Case cases[] = {
        {{0, 0, 2}, {1.5f, -2}, {1.5f, -2, 2}},            // inside: both axes move, z kept
        {{9.5f, 0, 0}, {0.5f, 1}, {9.5f, 1, 0}},           // x lands exactly on +deltaX
        {{-9.5f, 0, 0}, {-0.5f, 1}, {-9.5f, 1, 0}},        // ... and on -deltaX
        {{9.5f, 0, 0}, {1, 1}, {9.5f, 1, 0}},              // crosses: not clamped to the edge
        {{1, 2.5f, 0}, {1, 0.5f}, {2, 2.5f, 0}},           // y lands exactly on maxY
        {{1, -4.5f, 0}, {1, -0.5f}, {2, -4.5f, 0}},        // y lands exactly on minY
        {{1, 2.9f, 0}, {0.25f, 0.2f}, {1.25f, 2.9f, 0}},   // stops short of the edge by up to a step
        {{9.5f, 2.5f, 0}, {0.5f, 0.5f}, {9.5f, 2.5f, 0}},  // both dropped
    };
    for (const Case& c : cases) {
        ControlsFixture f;
        f.device.SetScreenSize(2000, 1000);
        SceneObject* o = SceneObject::Create("cursor");
        auto* cursor = o->AddScript<Cursor>();
        f.Step();
        ASSERT_EQ(cursor->deltaX, 10.0f);
        o->SetLocalPosition(c.from);
        cursor->Move(c.step);
        EXPECT_EQ(o->localPosition(), c.to)
            << c.from.x << "," << c.from.y << " + " << c.step.x << "," << c.step.y;
    }
}

TEST(AnalogController, FirstDragTakesTheReferenceThenStepsScaleTheMotion) {
    StickFixture f(2);  // stored setting 2: 0.04 x 2 = 0.08 units per pixel
    EXPECT_FLOAT_EQ(f.area->sensitivity, 0.08f);
    f.input.PushDown(0, {1000, 700});
    f.Step();
    f.input.PushMove(0, {1010, 700});
    f.Step();
    EXPECT_EQ(f.At(), (Vec3{0, 0, 0}));  // the first drag event only sets the reference
    EXPECT_TRUE(f.area->isControlled);
    f.input.PushMove(0, {1110, 700});
    f.Step();
    EXPECT_FLOAT_EQ(f.At().x, 8);  // 100 pixels right
    EXPECT_EQ(f.At().y, 0);
    f.input.PushMove(0, {1110, 725});  // 25 pixels down the screen: the cursor goes down
    f.Step();
    EXPECT_FLOAT_EQ(f.At().y, -2);
    f.input.PushUp(0, {1110, 725});
    f.Step();
    EXPECT_FALSE(f.area->isControlled);

    // A new press starts over: its first drag moves nothing.
    Vec3 before = f.At();
    f.Drag({500, 500}, {{600, 500}});
    EXPECT_EQ(f.At(), before);
}

TEST(AnalogController, SettingIsReadOnceAtCreation) {
    StickFixture f;  // no setting stored: 1
    EXPECT_FLOAT_EQ(f.area->sensitivity, 0.04f);
    f.store.SetFloat(PrefsName::sensitivity, 3);
    f.Drag({1000, 700}, {{1001, 700}, {1051, 700}});
    EXPECT_FLOAT_EQ(f.At().x, 2);
}

TEST(AnalogController, BadAndReverseControlScaleEveryStep) {
    struct Case {
        float bad, reverse;
        float expectedX;  // after a 100-pixel drag to the right at 0.04
    };
    for (Case c : {Case{1, 1, 4}, Case{1, -1, -4}, Case{0.5f, 1, 2}, Case{0.5f, -1, -2}}) {
        StickFixture f;
        GameController::badSensitivity = c.bad;
        GameController::reverseControl = c.reverse;
        f.Drag({1000, 700}, {{1001, 701}, {1101, 651}});
        EXPECT_FLOAT_EQ(f.At().x, c.expectedX) << c.bad << " " << c.reverse;
        EXPECT_FLOAT_EQ(f.At().y, c.expectedX / 2) << c.bad << " " << c.reverse;  // 50 pixels up
    }
}

TEST(AnalogController, PauseMidDragDropsTheReference) {
    StickFixture f;
    f.input.PushDown(0, {1000, 700});
    f.Step();
    f.input.PushMove(0, {1001, 700});
    f.Step();
    f.input.PushMove(0, {1051, 700});
    f.Step();
    ASSERT_FLOAT_EQ(f.At().x, 2);

    GlobalValues::isPause = true;
    f.input.PushMove(0, {1151, 700});
    f.Step();
    EXPECT_FLOAT_EQ(f.At().x, 2);
    EXPECT_FALSE(f.area->isControlled);
    EXPECT_EQ(f.area->lastPosition, (Vec2{1051, 700}));  // left as it was while paused

    // The finger never lifted, yet the first drag after the pause only takes the reference.
    GlobalValues::isPause = false;
    f.input.PushMove(0, {1251, 700});
    f.Step();
    EXPECT_FLOAT_EQ(f.At().x, 2);
    f.input.PushMove(0, {1276, 700});
    f.Step();
    EXPECT_FLOAT_EQ(f.At().x, 3);
}

TEST(StickObserver, KnobDoublesTheCursorMotionInsideItsOpenSquare) {
    ControlsFixture f;
    SceneObject* cursorObj = SceneObject::Create("cursor");
    cursorObj->SetLocalPosition({1, 1, 0});
    SceneObject* knobObj = SceneObject::Create("knob");
    knobObj->SetLocalPosition({100, 50, 0});
    auto* knob = knobObj->AddScript<StickObserver>();
    knob->cursorObj = cursorObj;  // maxPosition 20: 80 < x < 120, 30 < y < 70
    f.Step();
    EXPECT_EQ(knob->lastPosCursor, (Vec3{1, 1, 0}));
    EXPECT_EQ(knobObj->localPosition(), (Vec3{100, 50, 0}));

    // The cursor goes right 2.5 per frame and down 1.75 per frame: the knob 5 and 3.5.
    const float xs[] = {105, 110, 115, 115, 115};  // 120 lies on the edge, outside the open square
    const float ys[] = {46.5f, 43, 39.5f, 36, 32.5f};
    for (int i = 0; i < 5; ++i) {
        Vec3 c = cursorObj->localPosition();
        cursorObj->SetLocalPosition({c.x + 2.5f, c.y - 1.75f, 0});
        f.Step();
        EXPECT_EQ(knobObj->localPosition(), (Vec3{xs[i], ys[i], 0})) << i;
    }
    // 32.5 - 2.5 lands exactly on the lower bound 30: that axis stays, the other moves back.
    Vec3 c = cursorObj->localPosition();
    cursorObj->SetLocalPosition({c.x - 1, c.y - 1.25f, 0});
    f.Step();
    EXPECT_EQ(knobObj->localPosition(), (Vec3{113, 32.5f, 0}));

    // The cursor standing still (or the finger lifting) does not re-centre the knob.
    f.Step(10);
    EXPECT_EQ(knobObj->localPosition(), (Vec3{113, 32.5f, 0}));
}

}  // namespace
