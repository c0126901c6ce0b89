#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/SpriteSizes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {
class Graphics : public ::testing::Test, public UiFixture {
protected:
    SceneObject* canvas = nullptr;
    void SetUp() override { canvas = MakeCanvas("canvas"); }
};

struct FillCase {
    Image::FillMethod method;
    float amount;    // written straight into fillAmount, as a countdown may do
    float width;     // drawn width of a 200-wide horizontal bar
    float endAngle;  // degrees for a radial ring
};

TEST_F(Graphics, FillsClampAndTellTheRendererWhatToDraw) {
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 50, 360}, {Image::FillMethod::Horizontal, -0.01f, 0, 360},
        {Image::FillMethod::Horizontal, 1.5f, 200, 360}, {Image::FillMethod::Radial360, 0.25f, 200, 90},
        {Image::FillMethod::Radial360, -0.01f, 200, 0},  {Image::FillMethod::Radial360, 1, 200, 360},
        {Image::FillMethod::Radial360, NAN, 200, 0},
    };
    auto* img = MakeRect(canvas, "bar", {0, 0}, {200, 20})->AddScript<Image>();
    img->type = Image::Type::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "fill " << c.amount << " radial " << (c.method == Image::FillMethod::Radial360));
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        Rect local{-100, -10, 200, 20};
        Rect drawn = img->FilledRect(local);
        EXPECT_FLOAT_EQ(drawn.x, -100);  // a horizontal bar fills from its left edge
        EXPECT_FLOAT_EQ(drawn.width, c.width);
        EXPECT_FLOAT_EQ(img->RadialEndAngle(), c.endAngle);
    }
    img->SetFillAmount(-3);
    EXPECT_EQ(img->fillAmount, 0);
    img->SetFillAmount(7);
    EXPECT_EQ(img->fillAmount, 1);
    img->type = Image::Type::Simple;
    img->fillAmount = 0.1f;
    EXPECT_EQ(img->VisibleFill(), 1);  // only filled images are cut
}

TEST_F(Graphics, NativeSizeComesFromTheSpriteRegistry) {
    SpriteSizes::Set("ui/coin", {64, 48});
    auto* coin = MakeRect(canvas, "coin", {0, 0}, {10, 10})->AddScript<Image>();
    coin->sprite = "ui/coin";
    auto* unknown = MakeRect(canvas, "unknown", {0, 0}, {10, 10})->AddScript<Image>();
    unknown->sprite = "ui/never-registered";
    coin->SetNativeSize();
    unknown->SetNativeSize();
    EXPECT_EQ(coin->object().GetScript<RectTransform>()->size(), (Vec2{64, 48}));
    EXPECT_EQ(unknown->object().GetScript<RectTransform>()->size(), (Vec2{100, 100}));
    SpriteSizes::Clear();
}

TEST_F(Graphics, CrossFadeReachesItsColourAfterItsDurationOrAtOnce) {
    auto* img = MakeRect(canvas, "icon", {0, 0}, {10, 10})->AddScript<Image>();
    img->color = Color(1, 1, 1, 0.5f);
    Step();
    const Color red(1, 0, 0, 0.2f);
    img->CrossFadeColor(red, 0.1f);  // six frames of 1/60 s
    Step(3);
    EXPECT_NEAR(img->tint().g, 0.5f, 0.02f);  // half-way
    EXPECT_TRUE(img->fading());
    Step(4);
    EXPECT_EQ(img->tint(), red);
    EXPECT_FALSE(img->fading());
    EXPECT_FLOAT_EQ(img->drawColor().a, 0.1f);  // laid-out alpha × tint alpha

    img->CrossFadeColor(Color::White(), 0);
    EXPECT_EQ(img->tint(), Color::White());  // no frame needed

    img->CrossFadeColor(Color(0, 0, 0, 0.3f), 0, false);  // alpha left alone
    EXPECT_EQ(img->tint(), Color(0, 0, 0, 1));
}

// A button that records its transitions, as a button tinting several graphics does.
class RecordingButton : public Button {
public:
    std::vector<std::pair<SelectionState, bool>> transitions;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        transitions.emplace_back(state, instant);
        Button::DoStateTransition(state, instant);
    }
};

TEST_F(Graphics, ButtonTintsThroughItsStatesAndDerivedButtonsSeeEveryChange) {
    SceneObject* o = MakeRect(canvas, "button", {0, 0}, {200, 100});
    auto* image = o->AddScript<Image>();
    auto* button = o->AddScript<RecordingButton>();
    button->targetGraphic = image;
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->colors.colorMultiplier = 1.5f;
    button->colors.fadeDuration = 0.1f;
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    Step();
    ASSERT_EQ(button->transitions.size(), 1u);
    EXPECT_TRUE(button->transitions[0].second);  // the first tint is shown at once

    input.PushDown(0, {1280, 720});
    Step(8);
    EXPECT_EQ(image->tint(), Color(0.75f, 0.75f, 0.75f, 1.5f));  // pressed × multiplier
    input.PushUp(0, {1280, 720});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(image->fading());  // fading back to normal, not snapped
    Step(7);
    EXPECT_EQ(image->tint(), Color(1.5f, 1.5f, 1.5f, 1.5f));
    using S = Button::SelectionState;
    EXPECT_EQ(button->transitions[1], std::make_pair(S::Pressed, false));
    EXPECT_EQ(button->transitions[2], std::make_pair(S::Normal, false));

    // Disabled: the disabled tint, no clicks, and it still hides what lies under it.
    button->SetInteractable(false);
    Step(7);
    EXPECT_EQ(image->tint(), button->colors.disabledColor * 1.5f);
    Tap({1280, 720});
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), S::Disabled);

    // Re-enabled after being hidden: the tint is re-applied at once.
    button->SetInteractable(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(button->transitions.back(), std::make_pair(S::Normal, true));
    EXPECT_EQ(image->tint(), Color(1.5f, 1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
}
}  // namespace
