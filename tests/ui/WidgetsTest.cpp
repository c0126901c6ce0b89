#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace {
class Widgets : public ::testing::Test, public UiFixture {
protected:
    SceneObject* canvas = nullptr;
    std::vector<std::string> events;
    void SetUp() override { canvas = MakeCanvas("canvas"); }

    Toggle* MakeToggle(const std::string& name, Vec2 center, ToggleGroup* group, bool on,
                       SceneObject* parent = nullptr) {
        SceneObject* o = MakeRect(parent ? parent : canvas, name, center, {100, 100});
        auto* check = MakeRect(o, name + "Check", {0, 0}, {50, 50})->AddScript<Image>();
        auto* t = o->AddScript<Toggle>();
        t->group = group;
        t->checkmark = check;
        t->SetIsOnWithoutNotify(on);
        t->onValueChanged = [this, name](bool v) { events.push_back(name + (v ? " on" : " off")); };
        return t;
    }
};

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOfTwoOn) {
    auto* group = SceneObject::Create("group", canvas)->AddScript<ToggleGroup>();
    Toggle* left = MakeToggle("left", {-200, 0}, group, true);
    Toggle* right = MakeToggle("right", {200, 0}, group, false);
    Step();
    EXPECT_EQ(left->checkmark->tint().a, 1);
    EXPECT_EQ(right->checkmark->tint().a, 0);

    Tap({1480, 720});  // right
    EXPECT_TRUE(right->isOn());
    EXPECT_FALSE(left->isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"left off", "right on"}));
    EXPECT_EQ(left->checkmark->tint().a, 0);

    events.clear();
    Tap({1480, 720});  // the one that is on cannot be switched off by a tap
    EXPECT_TRUE(right->isOn());
    EXPECT_TRUE(events.empty());

    left->SetIsOn(true);  // code picks the other one
    EXPECT_EQ(events, (std::vector<std::string>{"right off", "left on"}));

    group->allowSwitchOff = true;
    Tap({1080, 720});
    EXPECT_FALSE(left->isOn());
    EXPECT_FALSE(right->isOn());
}

TEST_F(Widgets, TogglesLaidOutOnInOneGroupLeaveOnlyTheLastOn) {
    auto* group = SceneObject::Create("group", canvas)->AddScript<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-200, 0}, group, true);
    Toggle* b = MakeToggle("b", {200, 0}, group, true);
    // A toggle in a window that is not shown yet has not joined the group, but points at it.
    SceneObject* window = MakeRect(canvas, "window", {0, 300}, {100, 100});
    window->SetActive(false);
    Toggle* late = MakeToggle("late", {0, 0}, group, true, window);
    Step();
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    SceneObject::Destroy(&group->object());
    Step(3);  // the group is gone; the toggles must not reach it any more
    Tap({1080, 720});
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // Shown after its group died, the late toggle is a free switch: a tap turns it off.
    window->SetActive(true);
    Step();
    Tap({1280, 420});
    EXPECT_FALSE(late->isOn());
    SceneObject::Destroy(&late->object());
    Step();
}

TEST_F(Widgets, AHiddenWindowsTogglesAreDestroyedAfterTheirGroupWithoutReachingIt) {
    // As the settings window is laid out: the group sits on the window, its toggles below it, and
    // the window starts hidden, so the toggles never join. Destroying the window frees the group
    // before its children (the sanitizer build reports any touch of the freed group).
    SceneObject* window = MakeRect(canvas, "window", {0, 0}, {800, 400});
    auto* group = window->AddScript<ToggleGroup>();
    for (const char* name : {"left", "right"}) {
        auto* t = MakeRect(window, name, {0, 0}, {100, 100})->AddScript<Toggle>();
        t->group = group;
    }
    window->SetActive(false);
    Step();
    EXPECT_TRUE(group->toggles().empty());
    SceneObject::Destroy(window);
    Step();
}

TEST_F(Widgets, SliderFollowsThePointerWithinItsRange) {
    SceneObject* o = MakeRect(canvas, "slider", {0, 0}, {400, 40});  // x 1080 .. 1480 on screen
    auto* fill = MakeStretched(o, "fill")->AddScript<Image>();
    fill->type = Image::Type::Filled;
    auto* slider = o->AddScript<Slider>();
    slider->minValue = 0.5f;
    slider->maxValue = 2.5f;
    slider->fill = fill;
    std::vector<float> values;
    slider->onValueChanged = [&](float v) { values.push_back(v); };
    Step();
    EXPECT_EQ(slider->value(), 0.5f);  // clamped into the range at creation

    input.PushDown(0, {1380, 720});  // three quarters along
    Step();
    input.PushMove(0, {1900, 720});  // past the right end
    Step();
    input.PushUp(0, {1900, 720});
    Step();
    EXPECT_EQ(values, (std::vector<float>{2.0f, 2.5f}));
    EXPECT_EQ(fill->fillAmount, 1);

    slider->SetValue(-4);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(fill->fillAmount, 0);
    slider->SetValueWithoutNotify(1.5f);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(Widgets, DropdownCyclesThroughItsOptionsOnClicks) {
    SceneObject* o = MakeRect(canvas, "dropdown", {0, 0}, {300, 80});
    auto* caption = MakeRect(o, "caption", {0, 0}, {300, 80})->AddScript<Text>();
    auto* dd = o->AddScript<Dropdown>();
    dd->options = {"Русский", "English"};
    dd->captionText = caption;
    dd->SetValueWithoutNotify(1);
    std::vector<int> picked;
    dd->onValueChanged = [&](int v) { picked.push_back(v); };
    Step();
    EXPECT_EQ(caption->text, "English");

    Tap({1280, 720});  // on the caption: it passes the click to the dropdown
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(caption->text, "Русский");
    Tap({1280, 720});
    EXPECT_EQ(picked, (std::vector<int>{0, 1}));

    dd->SetValue(9);
    EXPECT_EQ(dd->value(), 1);  // clamped, unchanged: no event
    EXPECT_EQ(picked.size(), 2u);
}
}  // namespace
