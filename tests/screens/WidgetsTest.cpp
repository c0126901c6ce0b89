/*
 * Runs small screen scripts on scenes built by hand: a test creates its objects and adds the
 * scripts, steps frames so that they start, then calls their handlers or pushes touches and checks
 * the visible state. The fixture supplies the engine, so it has to exist before any object is
 * created. Fades and start-up work need frames to pass, which is why the number of steps before a
 * check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioOutput.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ServicePrefabs.h"
#include "screens/ButtonPressFromEditor.h"
#include "screens/DebugScreen.h"
#include "screens/Insets.h"
#include "screens/Ipad.h"
#include "screens/IphoneXObject.h"
#include "screens/MultiImageButton.h"
#include "screens/SfxClick.h"
#include "screens/Sound.h"
#include "tests/engine/EngineFixture.h"
#include "tests/ui/UiFixture.h"

namespace {

// The rows include both limits: 1400x1000 is exactly 1.4 and still counts as a tablet, 2000x1000
// is exactly 2.0 and already counts as a long phone. Between them, as at 2560x1600 (1.6), neither
// script moves its object.
TEST(DeviceShift, MovesOnlyOnTheScreensItIsFor) {
    struct Case {
        int w, h;
        bool ipad, iphoneX;
    };
    for (Case c : {Case{2048, 1536, true, false},     // 4:3
                   Case{2560, 1600, false, false},    // 16:10
                   Case{1400, 1000, true, false},     // exactly 1.4
                   Case{1920, 1080, false, false},    // 16:9
                   Case{2340, 1080, false, true},     // 19.5:9
                   Case{2000, 1000, false, true}}) {  // exactly 2.0
        // A new engine for every row, with the screen size set before the scripts exist, so that
        // they see it from their first frame.
        EngineFixture f;
        f.device.SetScreenSize(c.w, c.h);
        SceneObject* a = SceneObject::Create("A");
        a->SetLocalPosition({10, 10, 0});
        a->AddScript<Ipad>();
        SceneObject* b = SceneObject::Create("B");
        b->AddScript<IphoneXObject>()->shift = {0, -40, 0};
        f.Step(3);
        // The shift is applied once, not per frame: after three frames y has gone from 10 to -60,
        // a single move of 70, where a repeated one would end at -200.
        EXPECT_EQ(a->localPosition(), c.ipad ? Vec3(10, -60, 0) : Vec3(10, 10, 0)) << c.w << "x" << c.h;
        EXPECT_EQ(b->localPosition(), c.iphoneX ? Vec3(0, -40, 0) : Vec3(0, 0, 0)) << c.w << "x" << c.h;
    }
}

TEST(Insets, ShowsExactlyTheChosenPage) {
    EngineFixture f;
    SceneObject* root = SceneObject::Create("Tabs");
    auto* tabs = root->AddScript<Insets>();
    tabs->activeSprite = "ui/button";
    tabs->nonActiveSprite = "ui/button_dark";
    std::vector<Image*> images;
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = SceneObject::Create("Tab" + std::to_string(i), root);
        images.push_back(b->AddScript<Image>());
        auto* btn = b->AddScript<Button>();
        btn->targetGraphic = images.back();
        tabs->inset.push_back({btn, SceneObject::Create("Page" + std::to_string(i), root)});
    }
    // No page has been chosen yet; the first frame alone must leave page 0 shown and page 1
    // hidden.
    f.Step();
    EXPECT_TRUE(tabs->inset[0].target->activeSelf());
    EXPECT_FALSE(tabs->inset[1].target->activeSelf());

    tabs->SetActiveInset(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->inset[static_cast<size_t>(i)].target->activeSelf(), i == 2) << i;
        EXPECT_EQ(images[static_cast<size_t>(i)]->sprite, i == 2 ? "ui/button" : "ui/button_dark") << i;
    }
    tabs->SetActiveInset(7);  // outside the list: logged, nothing changes
    EXPECT_TRUE(tabs->inset[2].target->activeSelf());
}

// A button with its own background and two child graphics, so a tint has three targets, of which
// only the background is the button's targetGraphic.
struct MultiButtonFixture : EngineFixture {
    MultiImageButton* btn = nullptr;
    Image* bg = nullptr;
    Image* icon = nullptr;
    Text* caption = nullptr;
    MultiButtonFixture() {
        SceneObject* o = SceneObject::Create("Power");
        bg = o->AddScript<Image>();
        btn = o->AddScript<MultiImageButton>();
        btn->targetGraphic = bg;
        // At 1/60 s a frame the fade takes about 6 frames: 10 steps outlast it, while a single
        // step leaves it under way.
        btn->colors.fadeDuration = 0.1f;
        icon = SceneObject::Create("Icon", o)->AddScript<Image>();
        caption = SceneObject::Create("Caption", o)->AddScript<Text>();
        Step();
    }
};

TEST(MultiImageButton, TintsEveryGraphicAndFadesBack) {
    MultiButtonFixture f;
    EXPECT_EQ(f.btn->Graphics().size(), 3u);
    f.btn->OnPointerDown({});
    f.Step(10);  // longer than the fade
    Color pressed = f.btn->colors.pressedColor;
    for (Graphic* g :
         {static_cast<Graphic*>(f.bg), static_cast<Graphic*>(f.icon), static_cast<Graphic*>(f.caption)})
        EXPECT_EQ(g->tint(), pressed);
    f.btn->OnPointerUp({});
    f.Step(1);
    EXPECT_NE(f.icon->tint(), f.btn->colors.normalColor);  // still fading
    f.Step(10);
    EXPECT_EQ(f.icon->tint(), f.btn->colors.normalColor);
    EXPECT_EQ(f.caption->tint(), f.btn->colors.normalColor);
}

TEST(MultiImageButton, DisabledShowsAtOnceWhenInstantAndGraphicsAreKept) {
    MultiButtonFixture f;
    f.btn->Graphics();
    // A child added later is not tinted: the list was gathered on first use.
    Image* late = SceneObject::Create("Late", &f.btn->object())->AddScript<Image>();
    // No frame is stepped from here to the checks, so the 0.1 s fade has no time to run: the
    // disabled colour can only be there if enabling the object applies it without fading.
    f.btn->SetInteractable(false);
    f.btn->object().SetActive(false);
    f.btn->object().SetActive(true);  // re-enabled: the state is applied at once
    EXPECT_EQ(f.icon->tint(), f.btn->colors.disabledColor);
    EXPECT_EQ(f.caption->tint(), f.btn->colors.disabledColor);
    EXPECT_EQ(late->tint(), Color(1, 1, 1, 1));
}

// Only the colour tint is supported; a layout that asks for another transition must not end the
// game: one line names the button, and a finger's tap tints and clicks it as a colour tint would.
TEST(MultiImageButton, AnotherTransitionIsLoggedOnceAndTintsInstead) {
    std::vector<std::string> lines;
    Log::SetListener([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    UiFixture f;
    SceneObject* canvas = f.MakeCanvas("canvas");
    SceneObject* o = UiFixture::MakeRect(canvas, "SwapButton", {0, 0}, {200, 200});
    auto* bg = o->AddScript<Image>();
    auto* btn = o->AddScript<MultiImageButton>();
    btn->targetGraphic = bg;
    btn->transition = Button::Transition::SpriteSwap;
    // With no fade the two steps after each touch are enough to reach the final colour.
    btn->colors.fadeDuration = 0;
    int clicks = 0;
    btn->onClick.push_back([&] { ++clicks; });
    EXPECT_NO_THROW(f.Step());
    f.input.PushDown(0, {1280, 720});
    EXPECT_NO_THROW(f.Step(2));
    EXPECT_EQ(bg->tint(), btn->colors.pressedColor);
    f.input.PushUp(0, {1280, 720});
    EXPECT_NO_THROW(f.Step(2));
    EXPECT_EQ(bg->tint(), btn->colors.normalColor);
    EXPECT_EQ(clicks, 1);
    // The listener holds a reference to the local list, so it is removed before the test returns.
    Log::SetListener(nullptr);
    int named = 0;
    for (const auto& l : lines) named += l.find("SwapButton") != std::string::npos ? 1 : 0;
    // The count covers the start, the press and the release, so a message repeated at each state
    // change would exceed one.
    EXPECT_EQ(named, 1);
}

TEST(DebugScreen, AppendsLinesAndKeepsOneOverlay) {
    EngineFixture f;
    // The test creates no debug object itself, so the prefab has to be registered before
    // instance() is asked for one.
    ServicePrefabs::RegisterAll();
    DebugScreen* screen = DebugScreen::instance();
    ASSERT_NE(screen, nullptr);
    f.Step();
    screen->Log("a");
    screen->Log("b");
    EXPECT_EQ(screen->log->text, "a\nb\n");
    EXPECT_EQ(screen->object().name(), "Debug");
    EXPECT_TRUE(screen->object().survivesSceneLoad());

    SceneObject* second = SceneObject::Instantiate(Prefab::Find("Debug"));
    f.Step();
    // Either state passes, since the duplicate may be only marked for removal or already gone
    // after the frame.
    EXPECT_TRUE(second->destroyRequested() || second->isDestroyed());
    EXPECT_EQ(DebugScreen::instance(), screen);
}

TEST(ButtonPressFromEditor, FiresItsActionsInOrder) {
    EngineFixture f;
    auto* relay = SceneObject::Create("Relay")->AddScript<ButtonPressFromEditor>();
    std::string order;
    // The empty entry in the middle must be skipped without stopping the list, or "b" would be
    // missing.
    relay->eventSend = {[&] { order += "a"; }, nullptr, [&] { order += "b"; }};
    relay->OnPressButton();
    EXPECT_EQ(order, "ab");
}

TEST(SfxClick, AClickPlaysTheClickEffect) {
    // Declared outside the inner block, so the recorder outlives the fixture and its engine.
    RecordingAudioOutput audio;
    {
        EngineFixture f;
        // Registered before the click, because the effect is played through the sound service
        // built from this prefab.
        Prefab::Register("Sound", &Sound::Build);
        auto* click = SceneObject::Create("Button")->AddScript<SfxClick>();
        f.Step();
        click->OnPointerClick({});
        ASSERT_FALSE(audio.PlayedClips().empty());
        EXPECT_EQ(audio.PlayedClips().back(), "sounds/sfx0_click");
    }
}

}  // namespace
