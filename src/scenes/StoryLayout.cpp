#include "scenes/StoryLayout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Device.h"
#include "platform/RuntimeTexture.h"
#include "platform/SceneObject.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuParts.h"
#include "screens/StoryController.h"
#include "screens/VideoStory.h"

namespace {
using P = MenuParts;

// Canvas units of the 2560 x 1440 menu canvas.
constexpr Vec2 kStoryButtonPos{-540, -60};  // from the top-right corner: left of the settings button
constexpr float kRoundButtonSide = 200;
constexpr int kPageCount = 3;
constexpr Vec2 kPageSize{1920, 1080};  // the page art is 16:9
constexpr float kPageTextBand = 228;   // the page art's darkened lower band, where the text sits
constexpr float kArrowSide = 180;
constexpr float kDotSide = 56;
constexpr float kDotStep = 90;
constexpr Vec2 kVideoSize{1920, 1080};
constexpr float kArrowMargin = 50;  // from the screen's side to an arrow
constexpr float kArrowGap = 30;     // between an arrow and the page
constexpr float kSideMargin = 60;   // beside the video, clear of its close button's corner
constexpr float kCanvasHeight = 1440;
// Above the menu's windows (the shop is at 50, the daily windows at 60): the slides and the video
// cover every menu button, whoever adds them.
constexpr int kStoryCanvasOrder = 70;
constexpr const char* kClip = "video/intro.mp4";

// The canvas is scaled by height, so a 4:3 screen is only 1920 units wide.
float CanvasWidth() {
    const Device& d = Device::Current();
    if (d.ScreenHeight() <= 0) return kCanvasHeight * 16 / 9;
    return kCanvasHeight * static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight());
}

/// A stretched holder whose children are drawn scaled down, when needed, to fit `room` units wide.
SceneObject* FitWidth(SceneObject* parent, float contentWidth, float room) {
    SceneObject* fit = RectTransform::CreateStretched("Fit", parent);
    const float scale = std::min(1.0f, room / contentWidth);
    fit->SetLocalScale({scale, scale, 1});
    return fit;
}

SceneObject* Blocker(SceneObject* parent, float alpha) {
    SceneObject* b = RectTransform::CreateStretched("BlockingArea", parent);
    b->AddScript<Image>()->color = Color(0, 0, 0, alpha);  // a flat shade: no picture to stretch
    return b;
}

StoryController* BuildSlides(SceneObject* canvas) {
    SceneObject* root = SceneObject::Create("Story", canvas);
    auto* story = root->AddScript<StoryController>();
    SceneObject* window = RectTransform::CreateStretched("StoryWindow", root);
    Blocker(window, 0.85f);
    // The pages and their dots shrink on narrow screens so that the arrows stay beside the art.
    SceneObject* fit =
        FitWidth(window, kPageSize.x, CanvasWidth() - 2 * (kArrowMargin + kArrowSide + kArrowGap));
    for (int i = 0; i < kPageCount; ++i) {
        SceneObject* page = P::Box(fit, "Slide" + std::to_string(i), {0, 60}, kPageSize);
        P::Picture(page, "ui/story_page" + std::to_string(i));
        auto* text = P::Box(page, "Text", {0, -kPageSize.y / 2 + kPageTextBand / 2},
                            {kPageSize.x - 200, kPageTextBand - 20})
                         ->AddScript<Text>();
        text->fontSize = 60;
        text->bold = true;
        text->color = Color::Hex(0xf4f6ff);
        text->raycastTarget = false;
        text->bestFit = true;  // the longer Russian pages shrink rather than leave the band
        text->minFontSize = 40;
        text->SetTerm("Story/page" + std::to_string(i));
        story->slides.push_back(page);
    }
    const float dotsLeft = -kDotStep * (kPageCount - 1) / 2;
    for (int i = 0; i < kPageCount; ++i)
        story->slider.push_back(&P::Picture(P::Box(fit, "Dot" + std::to_string(i),
                                                   {dotsLeft + kDotStep * i, -560}, {kDotSide, kDotSide}),
                                            "ui/dot_off")
                                     ->object());
    Button* prev = P::RoundButton(window, "Left", {0, 0.5f}, {kArrowMargin, 60}, kArrowSide,
                                  "ui/button_round", "ui/arrow_left");
    Button* next = P::RoundButton(window, "Right", {1, 0.5f}, {-kArrowMargin, 60}, kArrowSide,
                                  "ui/button_round", "ui/arrow_right");
    prev->onClick.push_back([story] { story->Prev(); });
    next->onClick.push_back([story] { story->Next(); });
    story->window = window;
    story->left = &prev->object();
    story->right = &next->object();
    story->activeSlider = "ui/dot_on";
    story->noneActiveSlider = "ui/dot_off";
    return story;
}

VideoStory* BuildVideo(SceneObject* canvas) {
    SceneObject* root = SceneObject::Create("Video", canvas);
    auto* video = root->AddScript<VideoStory>();
    SceneObject* window = RectTransform::CreateStretched("VideoWindow", root);
    Blocker(window, 1.0f);
    SceneObject* screen =
        P::Box(FitWidth(window, kVideoSize.x, CanvasWidth() - 2 * kSideMargin), "Screen", {0, 0}, kVideoSize);
    auto* raw = screen->AddScript<RawImage>();
    raw->raycastTarget = false;
    // The texture takes the clip's size with its first frame; until then a black 16:9 picture.
    raw->runtimeTexture = std::make_shared<RuntimeTexture>(16, 9, RuntimeTexture::Format::RGB24);
    auto* player = window->AddScript<VideoPlayer>();
    player->clip = kClip;
    player->targetTexture = raw->runtimeTexture;
    Button* close =
        P::RoundButton(window, "VideoClose", {1, 1}, {-50, -50}, 160, "ui/button_round", "ui/icon_close");
    close->onClick.push_back([video] { video->CloseStory(); });
    video->window = window;
    video->vp = player;
    return video;
}
}  // namespace

std::function<bool()> StoryLayout::Build(SceneObject* canvas) {
    Button* open = P::RoundButton(canvas, "StoryButton", {1, 1}, kStoryButtonPos, kRoundButtonSide,
                                  "ui/button_round", "ui/icon_story");
    SceneObject* own = SceneObject::Create("StoryCanvas");
    own->AddScript<Canvas>()->sortingOrder = kStoryCanvasOrder;
    VideoStory* video = BuildVideo(own);
    open->onClick.push_back([video] { video->ShowStory(); });
    StoryController* story = BuildSlides(own);
    return [video, story] {
        if (video->window && video->window->activeSelf()) {
            video->CloseStory();
            return true;
        }
        // As the forward arrow does on the last page: the slides are over.
        if (story->window && story->window->activeSelf()) {
            story->window->SetActive(false);
            return true;
        }
        return false;
    };
}
