#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {
struct ScreenCase {
    int width, height;
    Rect cornerElement;  // expected screen rect of the element anchored at the right edge
};

class RectLayout : public ::testing::TestWithParam<ScreenCase>, public UiFixture {};

// An element anchored to the right edge, 300 units in from it and 100 above the middle, 200 × 100.
// At 1280 × 720 one unit is 0.5 px and the canvas is 2560 wide; at 2400 × 1080 (a wider phone) one
// unit is 0.75 px and the canvas is 3200 wide, so the element follows the right edge.
INSTANTIATE_TEST_SUITE_P(TwoScreens, RectLayout,
                         ::testing::Values(ScreenCase{1280, 720, {1080, 285, 100, 50}},
                                           ScreenCase{2400, 1080, {2100, 427.5f, 150, 75}}));

TEST_P(RectLayout, AnchoredRectAndScreenPointConversionFollowTheScreen) {
    const ScreenCase& c = GetParam();
    device.SetScreenSize(c.width, c.height);
    SceneObject* canvas = MakeCanvas("canvas");
    SceneObject* e = MakeRect(canvas, "corner", {-300, 100}, {200, 100});
    auto* rt = e->GetScript<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0.5f};
    SceneObject* full = MakeStretched(canvas, "blocker");
    Step();

    Rect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, c.cornerElement.x);
    EXPECT_FLOAT_EQ(r.y, c.cornerElement.y);
    EXPECT_FLOAT_EQ(r.width, c.cornerElement.width);
    EXPECT_FLOAT_EQ(r.height, c.cornerElement.height);
    EXPECT_EQ(full->GetScript<RectTransform>()->ScreenRect(),
              (Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));

    // Screen y grows downwards, local y upwards: the upper-left pixel corner is (-100, +50).
    Vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint(r.center(), local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({r.x, r.y}, local));
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);
}

TEST_P(RectLayout, ElementPlacedAtAConvertedPointSitsUnderThatPixel) {
    // What a draggable button does: convert the finger into its parent's space, move there.
    const ScreenCase& c = GetParam();
    device.SetScreenSize(c.width, c.height);
    SceneObject* canvas = MakeCanvas("canvas");
    SceneObject* panel = MakeRect(canvas, "panel", {150, -40}, {1200, 800});
    panel->SetLocalScale({0.5f, 0.5f, 1});  // mid-way through a window's opening animation
    SceneObject* button = MakeRect(panel, "button", {0, 0}, {100, 100});
    Step();

    Vec2 finger{c.width * 0.6f, c.height * 0.3f};
    Vec2 p;
    ASSERT_TRUE(panel->GetScript<RectTransform>()->ScreenPointToLocalPoint(finger, p));
    button->SetLocalPosition({p.x, p.y, 0});
    Rect r = button->GetScript<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.center().x, finger.x, 1e-2f);
    EXPECT_NEAR(r.center().y, finger.y, 1e-2f);
    float unit = c.height / 1440.0f;
    EXPECT_NEAR(r.width, 100 * 0.5f * unit, 1e-3f);
}

class RectOutsideCanvas : public ::testing::Test, public UiFixture {};

TEST_F(RectOutsideCanvas, HasNoScreenRect) {
    SceneObject* loose = MakeRect(SceneObject::Create("world"), "loose", {0, 0}, {100, 100});
    Step();
    Vec2 p;
    EXPECT_FALSE(loose->GetScript<RectTransform>()->ScreenPointToLocalPoint({10, 10}, p));
    EXPECT_EQ(loose->GetScript<RectTransform>()->ScreenRect(), Rect{});
}
}  // namespace
