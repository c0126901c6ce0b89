/*
 * Plays finger input into the controls and checks their response frame by frame. Pushed events are
 * taken in by the next Step, so the tests push, step and then look. Swiper and ButtonMove get a
 * whole press, path and lift from Drag; the pinch tests keep two fingers down and move them one by
 * one, since a pinch follows the change in their gap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ButtonMove.h"
#include "controls/MultiTouchController.h"
#include "controls/PinchToZoom.h"
#include "controls/Swiper.h"
#include "platform/Log.h"
#include "tests/controls/ControlsFixture.h"

namespace {

TEST(Swiper, OnlyHorizontalTravelPastTwentyPixelsFires) {
    struct Case {
        Vec2 from, to;
        const char* fired;  // "left", "right" or ""
    };
    // The limit itself does not fire: 1000 to 1020 is exactly 20 and stays silent, 1021 fires
    // right, and 979, 21 the other way, fires left.
    const Case cases[] = {
        {{1000, 700}, {1020, 700}, ""},      {{1000, 700}, {980, 700}, ""},
        {{1000, 700}, {979, 700}, "left"},   {{1000, 700}, {1021, 700}, "right"},
        {{1000, 700}, {1015, 600}, ""},       // diagonal: 100 up, 15 right
        {{1000, 700}, {1025, 300}, "right"},  // vertical travel is ignored
        {{1000, 700}, {1000.5f, 700}, ""},
    };
    for (const Case& c : cases) {
        ControlsFixture f;
        auto* swiper = f.MakeStretched(f.canvas, "area")->AddScript<Swiper>();
        std::string fired;
        swiper->SwipeLeft.push_back([&] { fired += "left"; });
        swiper->SwipeRight.push_back([&] { fired += "right"; });
        f.Step();
        f.Drag(c.from, {c.to});
        EXPECT_EQ(fired, c.fired) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

/// A 100 x 100 element and two fingers 100 pixels apart.
struct PinchFixture : ControlsFixture {
    RectTransform* rect = nullptr;
    PinchToZoom* pinch = nullptr;

    // The first Step gives the element a frame before any finger lands; the second takes in both
    // fingers, so later moves are measured from a gap of 100.
    PinchFixture(int32_t minWidth, int32_t maxWidth) {
        SceneObject* o = MakeRect(canvas, "photo", {0, 0}, {100, 100});
        rect = o->GetScript<RectTransform>();
        pinch = o->AddScript<PinchToZoom>();
        pinch->MinWidth = minWidth;
        pinch->MaxWidth = maxWidth;
        Step();
        input.PushDown(0, {1000, 700});
        input.PushDown(1, {1100, 700});
        Step();
    }
    float Width() const { return rect->size().x; }
    float Height() const { return rect->size().y; }
};

TEST(PinchToZoom, GapChangeResizesWithinTheLimits) {
    PinchFixture f(10, 500);
    EXPECT_EQ(f.pinch->defaultWidth, 100);
    EXPECT_EQ(f.Width(), 100);
    f.input.PushMove(1, {1150, 700});  // spread by 50 in one frame
    f.Step();
    EXPECT_FLOAT_EQ(f.Width(), 150);
    EXPECT_FLOAT_EQ(f.Height(), 150);
    f.Step(3);  // fingers resting: no change
    EXPECT_FLOAT_EQ(f.Width(), 150);
    f.input.PushMove(0, {1000, 670});  // gap 150 -> 150 * sqrt(1.04): both fingers' motion counts
    f.input.PushMove(1, {1120, 700});  // gap becomes |(1000,670)-(1120,700)| = sqrt(14400 + 900)
    f.Step();
    // The gap goes from 150 to about 123.69, and the width follows by the same -26.31.
    EXPECT_NEAR(f.Width(), 150 - (150 - std::sqrt(15300.0f)), 1e-3f);
    // A gap of about 3000 asks for far more than 500, and the gap of 1 below for less than
    // nothing; both stop at the limits.
    f.input.PushMove(1, {4000, 700});
    f.Step();
    EXPECT_EQ(f.Width(), 500);
    f.input.PushMove(1, {1001, 670});
    f.Step();
    EXPECT_EQ(f.Width(), 10);
    EXPECT_EQ(f.Height(), 10);
    f.pinch->Reset();
    EXPECT_EQ(f.Width(), 100);
    EXPECT_EQ(f.Height(), 100);

    // A third finger: nothing happens.
    f.input.PushDown(2, {200, 200});
    // The first two fingers open from a gap of 1 to 300. As a pinch that would give 399, inside
    // the limits, so the limits cannot be what holds the width at 100.
    f.input.PushMove(1, {1300, 670});
    f.Step();
    EXPECT_EQ(f.Width(), 100);
}

TEST(PinchToZoom, DeclaredLimitsHoldTheElementAtTen) {
    PinchFixture f(10, 10);
    EXPECT_EQ(f.Width(), 10);
    f.input.PushMove(1, {1300, 700});
    f.Step();
    EXPECT_EQ(f.Width(), 10);
    EXPECT_EQ(f.Height(), 10);
}

TEST(PinchToZoom, MultiTouchOffLeavesOneFingerAndNoPinch) {
    std::vector<std::string> lines;
    Log::SetListener([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    ControlsFixture f;
    auto* multi = SceneObject::Create("multi")->AddScript<MultiTouchController>();
    SceneObject* o = f.MakeRect(f.canvas, "photo", {0, 0}, {100, 100});
    auto* pinch = o->AddScript<PinchToZoom>();
    pinch->MaxWidth = 500;
    f.Step();
    multi->MultiTouchOff();
    EXPECT_FALSE(Input::multiTouchEnabled());
    f.input.PushDown(0, {1000, 700});
    f.input.PushDown(1, {1100, 700});
    f.Step();
    // With both fingers counted, this would widen the gap from 100 to 200 and the element with it.
    f.input.PushMove(1, {1200, 700});
    f.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(o->GetScript<RectTransform>()->size().x, 100);
    multi->MultiTouchOn();
    EXPECT_TRUE(Input::multiTouchEnabled());
    // The listener writes into a local vector, so it is removed before that vector goes out of
    // scope.
    Log::SetListener(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"MultiTouch Off", "MultiTouch On"}));
}

TEST(ButtonMove, GrabbedCornerStaysUnderTheFingerUntilPutBack) {
    ControlsFixture f;  // 2560 x 1440: one pixel per canvas unit
    SceneObject* panel = f.MakeStretched(f.canvas, "panel");
    SceneObject* b = f.MakeRect(panel, "button", {200, 100}, {200, 100});
    auto* move = b->AddScript<ButtonMove>();
    move->parentRect = panel->GetScript<RectTransform>();
    std::vector<std::string> calls;
    move->OnButtonStartDrag = [&](ButtonMove& m) { calls.push_back(m.object().name() + " start"); };
    move->OnButtonEndDrag = [&](ButtonMove&) { calls.push_back("end"); };  // no drag callback: skipped
    f.Step();
    EXPECT_EQ(move->defaultPosition, (Vec2{200, 100}));

    // The upper-left corner is at pixel (1380, 570); grab it one pixel inside.
    f.Drag({1381, 571}, {{1481, 471}, {1581, 371}});
    // The canvas centre is pixel (1280, 720) and canvas y points up, so the finger lands at (101,
    // 149); less the button's (200, 100) that is (-99, 49). The drag ends at (301, 349), and
    // taking the offset away gives (400, 300).
    EXPECT_EQ(move->offset, (Vec2{-99, 49}));
    EXPECT_EQ(b->localPosition(), (Vec3{400, 300, 0}));
    Rect r = b->GetScript<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 1580);
    EXPECT_FLOAT_EQ(r.y, 370);
    EXPECT_EQ(calls, (std::vector<std::string>{"button start", "end"}));

    f.Step(5);  // stays where it was dropped
    EXPECT_EQ(b->localPosition(), (Vec3{400, 300, 0}));
    move->SetButtonToDefaultPosition();
    EXPECT_EQ(b->localPosition(), (Vec3{200, 100, 0}));
}

}  // namespace
