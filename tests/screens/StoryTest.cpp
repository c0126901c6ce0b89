// The story slides and the story video in the real menu scene, through the UI input path.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BackendModules.h"
#include "core/PrefsName.h"
#include "engine/input/UiInputModule.h"
#include "platform/RuntimeTexture.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/media/VideoPlayer.h"
#include "platform/port/VideoDecoder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "screens/Settings.h"
#include "screens/StoryController.h"
#include "tests/services/ServicesFixture.h"

namespace {

struct StoryMenu : ServicesFixture {
    UiInputModule input;
    explicit StoryMenu(bool decodePixels = true) {
        engine->AddModule(&input);
        GameScenes::RegisterAll();
        // The decoder the game itself makes: from the video module, loaded at the first video.
        VideoDecoder::SetFactory([decodePixels] { return BackendModules::NewVideoDecoder(decodePixels); });
    }
    ~StoryMenu() {
        engine.reset();
        VideoDecoder::SetFactory(nullptr);
    }
    void Launch() {
        engine->LoadSceneNow("menu");
        Step(2);
    }
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    bool Shown(const std::string& name) const {
        SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        Rect r = Find(name)->GetScript<RectTransform>()->ScreenRect();
        Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, c);
        Step();
        input.PushUp(0, c);
        Step();
    }
    int ShownSlide() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (Shown("Slide" + std::to_string(i))) shown = shown == -1 ? i : -2;
        return shown;  // -2: more than one
    }
    std::shared_ptr<RuntimeTexture> Texture() const {
        return Find("Screen")->GetScript<RawImage>()->runtimeTexture;
    }
    VideoPlayer* Player() const { return Find("VideoWindow")->GetScript<VideoPlayer>(); }
};

// First launch: the slides open on page 0 without the back arrow; the arrows page through them
// (the back arrow does nothing on page 0) and the forward arrow of the last page closes them.
// The second launch keeps them closed.
TEST(Story, SlidesOpenOnTheFirstLaunchOnlyAndPageWithTheArrows) {
    StoryMenu f;
    f.Launch();
    ASSERT_TRUE(f.Shown("StoryWindow"));
    EXPECT_EQ(f.store.GetInt(PrefsName::story, 0), 1);  // stored before any paging
    EXPECT_EQ(f.ShownSlide(), 0);
    EXPECT_FALSE(f.Shown("Left"));
    EXPECT_EQ(f.Find("Dot0")->GetScript<Image>()->sprite, "ui/dot_on");
    EXPECT_EQ(f.Find("Dot1")->GetScript<Image>()->sprite, "ui/dot_off");

    auto* story = f.Find("Story")->GetScript<StoryController>();
    story->Prev();  // page 0: nothing happens
    EXPECT_EQ(story->curID, 0);
    EXPECT_EQ(f.ShownSlide(), 0);

    f.Tap("Right");
    EXPECT_EQ(f.ShownSlide(), 1);
    EXPECT_TRUE(f.Shown("Left"));
    EXPECT_EQ(f.Find("Dot1")->GetScript<Image>()->sprite, "ui/dot_on");
    EXPECT_EQ(f.Find("Dot0")->GetScript<Image>()->sprite, "ui/dot_off");
    f.Tap("Left");
    EXPECT_EQ(f.ShownSlide(), 0);
    EXPECT_FALSE(f.Shown("Left"));
    f.Tap("Right");
    f.Tap("Right");
    EXPECT_EQ(f.ShownSlide(), 2);
    EXPECT_TRUE(f.Shown("StoryWindow"));
    f.Tap("Right");
    EXPECT_FALSE(f.Shown("StoryWindow"));

    f.Launch();  // the second launch
    EXPECT_FALSE(f.Shown("StoryWindow"));
}

// The slides and the video lie over every menu button: a tap on the settings button's place
// opens nothing under them. The back key closes them first (the video, then the slides) and
// leaves the game only once nothing is open.
TEST(Story, SlidesAndVideoCoverTheMenuAndTheBackKeyClosesThemFirst) {
    StoryMenu f;
    f.Launch();
    ASSERT_TRUE(f.Shown("StoryWindow"));
    f.Tap("SettingsButton");
    f.Step(15);
    EXPECT_EQ(f.Find("Settings")->GetScript<Settings>()->state(), ModalWindow::State::Hidden)
        << "the settings opened under the slides";
    EXPECT_TRUE(f.Shown("StoryWindow"));

    auto backKey = [&f] {
        f.input.PushKeyDown(Input::Key::Escape);
        f.Step();
        f.input.PushKeyUp(Input::Key::Escape);
        f.Step();
    };
    backKey();
    EXPECT_FALSE(f.Shown("StoryWindow"));
    EXPECT_FALSE(f.device.QuitRequested());

    f.Tap("StoryButton");
    ASSERT_TRUE(f.Shown("VideoWindow"));
    backKey();
    EXPECT_FALSE(f.Shown("VideoWindow"));
    EXPECT_FALSE(f.Player()->isPlaying());
    EXPECT_FALSE(f.device.QuitRequested());

    backKey();
    EXPECT_TRUE(f.device.QuitRequested()) << "nothing open: the key leaves the game";
}

// The video plays from the story button, closes at the clip's end without a tap, and a second
// showing after a close half-way starts on a black texture and then shows the clip's first frame.
TEST(Story, VideoRestartsFromItsFirstFrameOnBlackAndClosesAtItsEnd) {
    StoryMenu f;
    f.store.SetInt(PrefsName::story, 1);
    f.Launch();
    EXPECT_FALSE(f.Shown("VideoWindow"));
    f.Tap("StoryButton");
    ASSERT_TRUE(f.Shown("VideoWindow"));
    VideoPlayer* vp = f.Player();
    ASSERT_TRUE(vp->isPlaying());
    ASSERT_GT(vp->frameCount(), 10);
    f.Step();
    ASSERT_EQ(vp->frame(), 1);
    const RuntimeTexture first = *f.Texture();
    ASSERT_GT(first.width(), 16);
    f.Step(30);
    const RuntimeTexture later = *f.Texture();
    EXPECT_NE(later.pixels(), first.pixels());  // the city moved

    f.Tap("VideoClose");
    EXPECT_FALSE(f.Shown("VideoWindow"));
    EXPECT_FALSE(vp->isPlaying());

    // Shown again: black at once, then the first frame, not the frame where it was closed.
    f.Find("StoryButton")->GetScript<Button>()->Press();
    EXPECT_EQ(f.Texture()->GetPixel(first.width() / 2, first.height() / 2), Color::Black());
    EXPECT_EQ(f.Texture()->GetPixel(5, 5), Color::Black());
    f.Step();
    EXPECT_EQ(f.Texture()->pixels(), first.pixels());

    // Played to its end, it closes by itself.
    f.Step(vp->frameCount() * 3);
    EXPECT_FALSE(f.Shown("VideoWindow"));
    EXPECT_FALSE(vp->isPlaying());
}

// Where nothing is drawn the stand-in only counts the clip's frames: the video ends after the
// clip's frame count; a clip that cannot be opened closes the window at once and nothing breaks.
TEST(Story, StandInEndsAfterTheClipsFramesAndAMissingClipClosesTheWindow) {
    {
        StoryMenu f(false);
        f.store.SetInt(PrefsName::story, 1);
        f.Launch();
        f.Find("StoryButton")->GetScript<Button>()->Press();
        VideoPlayer* vp = f.Player();
        const int frames = vp->frameCount();
        ASSERT_GT(frames, 10);
        // 60 game frames a second against the clip's rate: its last frame is due after this many.
        int n = 0;
        while (f.Shown("VideoWindow") && n < 10000) {
            f.Step();
            ++n;
        }
        EXPECT_EQ(vp->frame(), 0);  // stopped: the next showing starts over
        EXPECT_GE(n, frames);
        EXPECT_LE(n, frames * 3 + 2);
    }
    {
        StoryMenu f;
        f.store.SetInt(PrefsName::story, 1);
        f.Launch();
        f.Player()->clip = "video/no-such-clip.mp4";
        f.Tap("StoryButton");
        EXPECT_FALSE(f.Shown("VideoWindow"));
        EXPECT_FALSE(f.Player()->isPlaying());
        bool logged = false;
        for (const auto& l : f.lines)
            logged |= l.find("VIDEO: ") == 0 && l.find("no-such-clip.mp4") != std::string::npos;
        EXPECT_TRUE(logged);
        f.Step(10);
        f.Tap("StoryButton");  // asked again: the same, quietly
        EXPECT_FALSE(f.Shown("VideoWindow"));
    }
}

}  // namespace
