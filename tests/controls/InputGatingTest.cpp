/*
 * Checks when UI input is cut off and restored, and when the back key ends the game. The first
 * tests drive Blocking, whose OffUIInput and OnUIInput act through the blocker held in
 * EventSystemBlocker::instance; a blocked state ends by an explicit call or once 30 seconds of
 * frame time have been counted. The last tests push an Escape key into a device with a chosen
 * platform and read whether a quit was requested. Frames have a fixed length, so the release can
 * be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/BackAndroid.h"
#include "controls/Blocking.h"
#include "controls/EventSystemBlocker.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "tests/controls/ControlsFixture.h"

namespace {

/// A button in the middle of the screen, the blocker on its own object and a Blocking helper.
struct BlockerFixture : ControlsFixture {
    Button* button = nullptr;
    int clicks = 0;
    EventSystemBlocker* blocker = nullptr;
    Blocking* blocking = nullptr;

    BlockerFixture() {
        button = MakeRect(canvas, "button", {0, 0}, {300, 120})->AddScript<Button>();
        button->onClick.push_back([this] { ++clicks; });
        blocker = SceneObject::Create("blocker")->AddScript<EventSystemBlocker>();
        blocker->eventSystemObject = eventSystem;
        blocking = SceneObject::Create("animation")->AddScript<Blocking>();
        Step();
    }
    /// Whether a tap on the button reaches it now.
    bool TapReaches() {
        // Compares with the count before the tap, so earlier clicks do not matter. The tap itself
        // takes two frames, which a test that counts frames has to subtract.
        int before = clicks;
        Tap({1280, 720});
        return clicks > before;
    }
    /// Frames of 1/60 s until a count started at 0 reaches 30 seconds, as the blocker adds them.
    static int FramesToThirtySeconds() {
        // Summing floats gathers rounding error, so the result may differ from 30 x 60 = 1800;
        // repeating the same additions gives the frame on which the blocker's own count gets
        // there.
        float t = 0;
        int frames = 0;
        while (t < EventSystemBlocker::maxTimeInDisable) {
            t += 1.0f / 60.0f;
            ++frames;
        }
        return frames;
    }
};

TEST(EventSystemBlocker, OffUIInputIsReleasedAfterThirtySeconds) {
    BlockerFixture f;
    ASSERT_EQ(EventSystemBlocker::instance, f.blocker);
    ASSERT_TRUE(f.TapReaches());

    f.blocking->OffUIInput();
    EXPECT_TRUE(f.blocker->isBlock);
    EXPECT_FALSE(EventSystem::Delivering());
    EXPECT_FALSE(f.TapReaches());  // two frames

    const int frames = BlockerFixture::FramesToThirtySeconds();
    // The failed tap above has already used two frames of the count.
    f.Step(frames - 2);
    EXPECT_TRUE(f.blocker->isBlock);  // 30 s counted, released on the next frame
    EXPECT_GE(f.blocker->timeInDisable, 30.0f);
    f.Step();
    EXPECT_FALSE(f.blocker->isBlock);
    EXPECT_EQ(f.blocker->timeInDisable, 0);
    EXPECT_TRUE(EventSystem::Delivering());
    EXPECT_TRUE(f.TapReaches());
}

TEST(EventSystemBlocker, EveryDisableRestartsTheCountAndOnUIInputRestoresAtOnce) {
    BlockerFixture f;
    const int frames = BlockerFixture::FramesToThirtySeconds();
    f.blocking->OffUIInput();
    f.Step(frames / 2);
    f.blocking->OffUIInput();
    // Without a restart the count would stand near 45 s here (about 900 + 1800 frames) and the
    // block would be gone.
    f.Step(frames);
    EXPECT_TRUE(f.blocker->isBlock);
    f.Step();
    EXPECT_FALSE(f.blocker->isBlock);

    f.blocking->OffUIInput();
    f.Step(10);
    // Ten frames are only a sixth of a second, so it must be this call that lifts the block, not
    // the timeout.
    f.blocking->OnUIInput();
    EXPECT_FALSE(f.blocker->isBlock);
    EXPECT_TRUE(f.TapReaches());
}

TEST(EventSystemBlocker, BlockingWithoutABlockerIsLoggedAndHarmless) {
    std::vector<std::string> errors;
    Log::SetListener([&](std::string_view level, std::string_view line) {
        // Other levels are ignored, so ordinary log output cannot upset the count of two below.
        if (level == "error") errors.emplace_back(line);
    });
    ControlsFixture f;
    auto* blocking = SceneObject::Create("animation")->AddScript<Blocking>();
    f.Step();
    ASSERT_EQ(EventSystemBlocker::instance, nullptr);
    blocking->OffUIInput();
    blocking->OnUIInput();
    Log::SetListener(nullptr);
    // One error for the Off call and one for the On call. This is an ASSERT because errors[0] is
    // read next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no EventSystemBlocker"), std::string::npos) << errors[0];
    EXPECT_TRUE(EventSystem::Delivering());
}

TEST(BackAndroid, HeldBackKeyQuitsOnlyOnAndroid) {
    struct Case {
        const char* platform;
        bool press;
        bool quits;
    };
    for (Case c : {Case{"android", true, true}, Case{"android", false, false}, Case{"desktop", true, false},
                   Case{"ios", true, false}}) {
        // A new device for each case, so a quit requested in one cannot show up in the next.
        ControlsFixture f;
        std::string error;
        ASSERT_TRUE(f.device.LoadFromJson({{"platform", c.platform}}, "test", &error)) << error;
        SceneObject::Create("back")->AddScript<BackAndroid>();
        f.Step();
        // Pushed after the component has lived through a frame, so it sees the key go down; no
        // release follows.
        if (c.press) f.input.PushKeyDown(Input::Key::Escape);
        f.Step();
        EXPECT_EQ(f.device.QuitRequested(), c.quits) << c.platform << " " << c.press;
    }
}

TEST(BackAndroid, KeyStillHeldInALaterFrameQuits) {
    ControlsFixture f;
    std::string error;
    ASSERT_TRUE(f.device.LoadFromJson({{"platform", "android"}}, "test", &error)) << error;
    // The frame below uses up the moment of pressing while no BackAndroid exists yet.
    f.input.PushKeyDown(Input::Key::Escape);
    f.Step();
    SceneObject::Create("back")->AddScript<BackAndroid>();
    f.Step(2);  // created after the key went down: it sees the key held, not pressed
    EXPECT_TRUE(f.device.QuitRequested());
}

}  // namespace
