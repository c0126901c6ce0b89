#include "scenes/WindowsLayout.h"

#include <string>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ResultWindow.h"
#include "scenes/SceneParts.h"
#include "screens/PauseWindow.h"
#include "screens/SfxClick.h"
#include "services/ADSWindow.h"
#include "services/AdMobADS.h"
#include "services/Leaderboard.h"
#include "services/Notification.h"

namespace {
SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    return RectTransform::CreateStretched(name, parent);
}

Text* Label(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size, int fontSize) {
    SceneObject* o = SceneParts::MakeRect(parent, name, {.offset = center, .size = size});
    auto* t = o->AddScript<Text>();
    t->fontSize = fontSize;
    t->raycastTarget = false;
    return t;
}

// A button with a background, an optional icon and an optional caption (a term).
Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                   const std::string& sprite, const std::string& icon, const std::string& term) {
    SceneObject* o = SceneParts::MakeRect(parent, name, {.offset = center, .size = size});
    Image* bg = SceneParts::AddImage(o, {.sprite = sprite});
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    if (!icon.empty()) {
        float side = size.y * 0.6f;
        float x = term.empty() ? 0.0f : -size.x / 2 + side * 0.9f;
        SceneObject* i = SceneParts::MakeRect(o, "Icon", {.offset = {x, 0}, .size = {side, side}});
        SceneParts::AddImage(i, {.sprite = icon})->raycastTarget = false;
    }
    if (!term.empty()) {
        float shift = icon.empty() ? 0.0f : size.y * 0.3f;
        Text* t =
            Label(o, "Caption", {shift, 0}, {size.x - 2 * shift, size.y}, static_cast<int>(size.y * 0.4f));
        t->SetTerm(term);
    }
    return btn;
}

// The common frame of a window: the script's object, a blocking area and the panel.
template <typename W>
W* MakeWindow(SceneObject* canvas, const std::string& name, Vec2 panelSize, SceneObject*& panel) {
    SceneObject* root = Stretched(canvas, name);
    auto* w = root->AddScript<W>();
    SceneObject* blocker = Stretched(root, "BlockingArea");
    SceneParts::AddImage(blocker, {.sprite = "ui/blocker", .color = Color(0, 0, 0, 0.6f)});
    panel = SceneParts::MakeRect(root, "Window", {.offset = {0, 0}, .size = panelSize});
    SceneParts::AddImage(panel, {.sprite = "ui/panel"});
    w->window = panel;
    w->blockingArea = blocker;
    // Hidden from the start, as the window hides itself when first enabled: a touch in the
    // scene's very first frame must not land on an invisible blocking area.
    panel->SetLocalScale({0.2f, 0.2f, 1});
    panel->SetActive(false);
    blocker->SetActive(false);
    return w;
}

SceneObject* CanvasOrOwn(SceneObject* canvas) {
    if (canvas) return canvas;
    SceneObject* own = SceneObject::Create("WindowsCanvas");
    own->AddScript<Canvas>()->sortingOrder = 100;
    return own;
}
}  // namespace

void WindowsLayout::EnsureServices() {
    AdMobADS::instance();
    Leaderboard::instance();
    Notification::instance();
}

WindowsLayout::Windows WindowsLayout::Build(SceneObject* canvas) {
    EnsureServices();
    canvas = CanvasOrOwn(canvas);
    Windows w;
    // Order matters for drawing: the pause button sits under every window.
    SceneObject* buttonSlot = SceneObject::Create("PauseButtonSlot", canvas);
    w.pause = BuildPauseWindow(canvas);
    w.continueOffer = BuildContinueOffer(canvas);
    w.result = BuildResultWindow(canvas);
    w.pauseButton = BuildPauseButton(buttonSlot, w.pause);
    return w;
}

Button* WindowsLayout::BuildPauseButton(SceneObject* canvas, PauseWindow* pause) {
    canvas = CanvasOrOwn(canvas);
    Button* btn =
        MakeButton(canvas, "PauseButton", {0, 0}, {180, 180}, "ui/button_round", "ui/icon_pause", "");
    auto* rt = btn->object().GetScript<RectTransform>();
    rt->anchorMin = {1, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    btn->object().SetLocalPosition({-60, -60, 0});
    Ref<PauseWindow> target = pause;
    btn->onClick.push_back([target] {
        if (PauseWindow* p = target.get()) p->Show();
    });
    return btn;
}

PauseWindow* WindowsLayout::BuildPauseWindow(SceneObject* canvas) {
    canvas = CanvasOrOwn(canvas);
    SceneObject* panel = nullptr;
    auto* w = MakeWindow<PauseWindow>(canvas, "PauseWindow", {1100, 800}, panel);
    Label(panel, "Title", {0, 220}, {1000, 160}, 96)->SetTerm("pause");
    Button* resume =
        MakeButton(panel, "Resume", {0, -120}, {700, 200}, "ui/button", "ui/icon_play", "resume");
    resume->onClick.push_back([w] { w->Hide(); });
    return w;
}

ADSWindow* WindowsLayout::BuildContinueOffer(SceneObject* canvas) {
    canvas = CanvasOrOwn(canvas);
    SceneObject* panel = nullptr;
    auto* w = MakeWindow<ADSWindow>(canvas, "ContinueOffer", {1300, 1000}, panel);
    Label(panel, "Title", {0, 370}, {1200, 140}, 84)->SetTerm("continue");
    SceneObject* ring = SceneParts::MakeRect(panel, "Ring", {.offset = {0, 80}, .size = {380, 380}});
    SceneParts::AddImage(ring, {.sprite = "ui/ring_back"})->raycastTarget = false;
    SceneObject* fillObj = SceneParts::MakeRect(ring, "Fill", {.offset = {0, 0}, .size = {380, 380}});
    Image* fill = SceneParts::AddImage(fillObj, {.sprite = "ui/ring"});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->raycastTarget = false;
    w->fill = fill;
    w->btnADS =
        MakeButton(panel, "WatchButton", {-300, -320}, {540, 200}, "ui/button", "ui/icon_video", "watch");
    w->btnCry = MakeButton(panel, "CrystalButton", {300, -320}, {540, 200}, "ui/button", "ui/icon_crystal",
                           "pay_crystal");
    w->btnADS->onClick.push_back([w] { w->ViewADS(); });
    w->btnCry->onClick.push_back([w] { w->ViewCry(); });
    return w;
}

ResultWindow* WindowsLayout::BuildResultWindow(SceneObject* canvas) {
    canvas = CanvasOrOwn(canvas);
    SceneObject* panel = nullptr;
    auto* w = MakeWindow<ResultWindow>(canvas, "ResultWindow", {1500, 1200}, panel);
    w->header = Label(panel, "Header", {0, 470}, {1400, 150}, 96);
    w->header->SetTerm("result");
    w->scoreText = Label(panel, "Score", {0, 300}, {1000, 160}, 120);

    SceneObject* coin = SceneParts::MakeRect(panel, "CoinIcon", {.offset = {-300, 120}, .size = {120, 120}});
    SceneParts::AddImage(coin, {.sprite = "ui/icon_coin"})->raycastTarget = false;
    w->moneyText = Label(panel, "Money", {-120, 120}, {260, 120}, 72);
    SceneObject* cry = SceneParts::MakeRect(panel, "CrystalIcon", {.offset = {180, 120}, .size = {120, 120}});
    SceneParts::AddImage(cry, {.sprite = "ui/icon_crystal"})->raycastTarget = false;
    w->cryText = Label(panel, "Crystal", {360, 120}, {260, 120}, 72);

    Button* doubleBtn =
        MakeButton(panel, "DoubleButton", {0, -80}, {800, 190}, "ui/button", "ui/icon_video", "double");
    doubleBtn->onClick.push_back([w] { w->ShowADS(); });
    w->adsBtn = &doubleBtn->object();

    Button* menu =
        MakeButton(panel, "MenuButton", {-420, -380}, {360, 190}, "ui/button_dark", "ui/icon_home", "");
    menu->onClick.push_back([w] { w->OpenScene("menu"); });
    Button* share =
        MakeButton(panel, "ShareButton", {0, -380}, {360, 190}, "ui/button_dark", "ui/icon_share", "");
    share->onClick.push_back([w] { w->Share(); });
    Button* retry =
        MakeButton(panel, "RetryButton", {420, -380}, {360, 190}, "ui/button", "ui/icon_retry", "");
    retry->onClick.push_back([w] { w->OpenScene("play"); });
    return w;
}
