/*
 * Checks how finger and key events pushed into the UI input module turn into the per-frame state
 * that Input reports. Each test queues events on `input`, runs a frame with Step() and only then
 * reads touches or keys, so where the Step() calls fall decides which events share a frame. Input
 * is queried through static calls, and so is the multi-touch switch, which the fixture's
 * destructor turns back on so that one test cannot affect the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "tests/ui/PointerProbe.h"
#include "tests/ui/UiFixture.h"

namespace {
class TouchesAndKeys : public ::testing::Test, public UiFixture {};

using Phase = Input::TouchPhase;

TEST_F(TouchesAndKeys, TouchMotionIsSummedPerFrameAndLiftedTouchesLastOneFrame) {
    input.PushDown(3, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Began);

    input.PushMove(3, {110, 90});
    // Both moves fall in one frame, so the delta is measured from the position at the end of the
    // previous frame: (130, 70) - (100, 100) = (30, -30). Counting only the last move would give
    // (20, -20).
    input.PushMove(3, {130, 70});
    Step();
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{130, 70}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -30}));
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Moved);

    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Stationary);

    // The finger lifts 5 pixels away from its last position, so the Ended touch must still report
    // that final motion: 135 - 130 = 5.
    input.PushUp(3, {135, 70});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 0}));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: logged, a default touch
}

TEST_F(TouchesAndKeys, PinchSeesBothFingersMotion) {
    input.PushDown(0, {1000, 700});
    input.PushDown(1, {1200, 700});
    Step();
    input.PushMove(0, {975, 700});
    input.PushMove(1, {1225, 700});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Input::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // Position minus delta is where each finger was a frame ago: x 1000 and 1200, a gap of 200.
    // Now they are at 975 and 1225, a gap of 250, so the pinch grew by 50.
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    float now = (a.position - b.position).Length();
    EXPECT_FLOAT_EQ(now - before, 50);
}

TEST_F(TouchesAndKeys, MultiTouchOffKeepsOnlyTheFirstFingerForTouchesAndUi) {
    std::vector<std::string> log;
    SceneObject* canvas = MakeCanvas("canvas");
    auto* probe = MakeStretched(canvas, "area")->AddScript<PointerProbe>();
    probe->name = "area";
    probe->log = &log;
    Step();

    Input::SetMultiTouchEnabled(false);
    input.PushDown(0, {100, 100});
    input.PushDown(1, {500, 500});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    input.PushUp(0, {100, 100});
    input.PushMove(1, {510, 500});  // still ignored after the first lifted
    Step();
    input.PushUp(1, {510, 500});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // Finger 1 was pressed, moved and lifted over the same stretched area, so the absence of its
    // 500 and 510 positions shows that the UI ignored it too, not just the touch list.
    EXPECT_EQ(log, (std::vector<std::string>{"area:down@100,100", "area:up@100,100", "area:click@100,100"}));

    // Switched off while two fingers are down: the later one stops counting at the next frame.
    Input::SetMultiTouchEnabled(true);
    input.PushDown(0, {100, 100});
    input.PushDown(1, {500, 500});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(TouchesAndKeys, KeyDownLastsOneFrameAndHeldLastsUntilUp) {
    using K = Input::Key;
    input.PushKeyDown(K::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(K::Escape));
    EXPECT_TRUE(Input::GetKey(K::Escape));
    EXPECT_FALSE(Input::GetKey(K::Space));
    input.PushKeyDown(K::Escape);  // key repeat from the OS: not a new press
    Step();
    EXPECT_FALSE(Input::GetKeyDown(K::Escape));
    EXPECT_TRUE(Input::GetKey(K::Escape));
    input.PushKeyUp(K::Escape);
    Step();
    EXPECT_FALSE(Input::GetKey(K::Escape));

    // Down and up inside one frame still counts for that frame.
    input.PushKeyDown(K::Space);
    input.PushKeyUp(K::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(K::Space));
    EXPECT_TRUE(Input::GetKey(K::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(K::Space));
    EXPECT_FALSE(Input::GetKey(K::Space));
}
}  // namespace
