#include "scenes/WindowsLayout.h"

#include <cstddef>
#include <string>

#include "economy/ScoreUI.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ResultWindow.h"
#include "scenes/SceneParts.h"
#include "screens/PauseKey.h"
#include "screens/PauseWindow.h"
#include "screens/SfxClick.h"
#include "services/ADSWindow.h"
#include "services/AdMobADS.h"
#include "services/ContinueCountdown.h"
#include "services/Leaderboard.h"
#include "services/Notification.h"

namespace {
// Every window fits under the HUD's top strip (distance, coins, crystals, health bar: 380 canvas
// units of the 1440-unit tall canvas) and above a bottom margin, so no panel covers a number the
// player reads while it is open. The canvas is scaled by height, so this holds on every shape;
// the narrowest screens in use (4:3) are 1920 units wide, which bounds the panels' widths.
constexpr float kHudStrip = 380;
constexpr float kBottomMargin = 40;
constexpr float kPanelCentreY = -(kHudStrip - kBottomMargin) / 2;  // from the canvas centre
constexpr float kButtonPadding = 0.2f;                             // of a button's height, at its ends
constexpr float kIconGap = 0.15f;  // of a button's height, between its icon and caption

SceneObject* MakeRect(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size) {
    return SceneParts::MakeRect(parent, name, {.offset = center, .size = size});
}

SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    return RectTransform::CreateStretched(name, parent);
}

Image* AddImage(SceneObject* o, const std::string& sprite, Color color = Color::White()) {
    return SceneParts::AddImage(o, {.sprite = sprite, .color = color});
}

// A one-line label that shrinks to its box (down to `minSize`) rather than wrapping or spilling.
Text* Label(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size, int fontSize,
            int minSize = 0) {
    SceneObject* o = MakeRect(parent, name, center, size);
    auto* t = o->AddScript<Text>();
    t->fontSize = fontSize;
    t->raycastTarget = false;
    t->bestFit = true;
    t->singleLine = true;
    t->minFontSize = minSize > 0 ? minSize : fontSize / 2;
    return t;
}

// A button with a background, an optional icon and an optional caption (a term). With both, the
// icon sits at the left end and the caption is centred in the space to its right, never over it.
Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                   const std::string& sprite, const std::string& icon, const std::string& term) {
    SceneObject* o = SceneParts::MakeRect(parent, name, {.offset = center, .size = size});
    Image* bg = SceneParts::AddImage(o, {.sprite = sprite});
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    float pad = size.y * kButtonPadding;
    float left = -size.x / 2 + pad;  // where the caption may start
    if (!icon.empty()) {
        float side = size.y * 0.6f;
        float x = term.empty() ? 0.0f : left + side / 2;
        SceneObject* i = MakeRect(o, "Icon", {x, 0}, {side, side});
        Image* img = AddImage(i, icon);
        img->raycastTarget = false;
        img->preserveAspect = true;
        left += side + size.y * kIconGap;
    }
    if (!term.empty()) {
        float right = size.x / 2 - pad;
        Text* t = Label(o, "Caption", {(left + right) / 2, 0}, {right - left, size.y * 0.8f},
                        static_cast<int>(size.y * 0.4f), static_cast<int>(size.y * 0.22f));
        t->SetTerm(term);
    }
    return btn;
}

// The common frame of a window: the script's object, a blocking area and the panel, placed
// under the HUD's strip (see kHudStrip; panels are at most 1020 units tall).
template <typename W>
W* MakeWindow(SceneObject* canvas, const std::string& name, Vec2 panelSize, SceneObject*& panel) {
    SceneObject* root = Stretched(canvas, name);
    auto* w = root->AddScript<W>();
    SceneObject* blocker = Stretched(root, "BlockingArea");
    AddImage(blocker, "", Color(0, 0, 0, 0.6f));  // a flat shade: no picture to stretch
    panel = MakeRect(root, "Window", {0, kPanelCentreY}, panelSize);
    AddImage(panel, "ui/panel");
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
    auto* w = MakeWindow<PauseWindow>(canvas, "PauseWindow", {1100, 820}, panel);
    Text* title = Label(panel, "Title", {0, 290}, {1000, 160}, 96);
    title->bold = true;
    title->SetTerm("pause");
    Button* resume = MakeButton(panel, "Resume", {0, 60}, {760, 190}, "ui/button", "ui/icon_play", "resume");
    resume->onClick.push_back([w] { w->Hide(); });
    // Leaving from the pause drops the run: no result, nothing credited, straight to the menu.
    Button* home = MakeButton(panel, "Home", {0, -170}, {760, 190}, "ui/button_dark", "ui/icon_home", "home");
    home->onClick.push_back([] { SceneManager::Load("menu"); });
    w->object().AddScript<PauseKey>()->pause = w;
    return w;
}

ADSWindow* WindowsLayout::BuildContinueOffer(SceneObject* canvas) {
    canvas = CanvasOrOwn(canvas);
    SceneObject* panel = nullptr;
    auto* w = MakeWindow<ADSWindow>(canvas, "ContinueOffer", {1300, 1000}, panel);
    Text* title = Label(panel, "Title", {0, 400}, {1200, 140}, 84);
    title->bold = true;
    title->SetTerm("continue");
    SceneObject* ring = MakeRect(panel, "Ring", {0, 100}, {360, 360});
    AddImage(ring, "ui/ring_back")->raycastTarget = false;
    SceneObject* fillObj = MakeRect(ring, "Fill", {0, 0}, {360, 360});
    Image* fill = AddImage(fillObj, "ui/ring");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->raycastTarget = false;
    w->fill = fill;
    Text* seconds = Label(ring, "Seconds", {0, 0}, {220, 200}, 130);
    seconds->bold = true;
    seconds->SetText("6");
    auto* countdown = ring->AddScript<ContinueCountdown>();
    countdown->offer = w;
    countdown->label = seconds;
    // The ways to pay in one row that stays centred when only one of them is offered.
    SceneObject* row = MakeRect(panel, "Buttons", {0, -320}, {1200, 190});
    row->AddScript<HorizontalLayoutGroup>()->spacing = 60;
    w->btnADS = MakeButton(row, "WatchButton", {0, 0}, {540, 190}, "ui/button", "ui/icon_video", "watch");
    w->btnCry =
        MakeButton(row, "CrystalButton", {0, 0}, {540, 190}, "ui/button", "ui/icon_crystal", "pay_crystal");
    w->btnADS->onClick.push_back([w] { w->ViewADS(); });
    w->btnCry->onClick.push_back([w] { w->ViewCry(); });
    return w;
}

ResultWindow* WindowsLayout::BuildResultWindow(SceneObject* canvas) {
    canvas = CanvasOrOwn(canvas);
    SceneObject* panel = nullptr;
    auto* w = MakeWindow<ResultWindow>(canvas, "ResultWindow", {1600, 1000}, panel);
    w->header = Label(panel, "Header", {0, 410}, {1400, 120}, 90);
    w->header->bold = true;
    w->header->SetTerm("result");
    w->scoreText = Label(panel, "Score", {0, 275}, {1200, 150}, 130);
    w->scoreText->bold = true;
    w->scoreText->formatTerm = "Unit/meters";  // the text stays the bare number the share text takes
    // The best distance, read from the store after the window has recorded this run.
    Text* best = Label(panel, "Best", {0, 165}, {1200, 70}, 54);
    best->formatTerm = "Result/best";
    best->color = Color::Hex(0x9ef3ff);
    auto* bestValue = best->object().AddScript<ScoreUI>();
    bestValue->type = ScoreUI::TypeUIScore::distance;
    bestValue->label = best;
    // Its script joins the balance notice when the window first shows, at the end of a run.
    ScoreUI::UpdateMoney.Reserve(static_cast<std::size_t>(ScoreUI::UpdateMoney.Count()) + 1);

    // Coins and crystals: each icon with its amount to its right.
    SceneObject* coin = MakeRect(panel, "CoinIcon", {-355, 60}, {110, 110});
    AddImage(coin, "ui/icon_coin")->raycastTarget = false;
    w->moneyText = Label(panel, "Money", {-160, 60}, {240, 110}, 72);
    w->moneyText->align = Text::Align::Left;
    w->moneyText->bold = true;
    SceneObject* cry = MakeRect(panel, "CrystalIcon", {95, 60}, {110, 110});
    AddImage(cry, "ui/icon_crystal")->raycastTarget = false;
    w->cryText = Label(panel, "Crystal", {290, 60}, {240, 110}, 72);
    w->cryText->align = Text::Align::Left;
    w->cryText->bold = true;

    Button* doubleBtn =
        MakeButton(panel, "DoubleButton", {0, -120}, {820, 170}, "ui/button", "ui/icon_video", "double");
    doubleBtn->onClick.push_back([w] { w->ShowADS(); });
    w->adsBtn = &doubleBtn->object();

    Button* menu =
        MakeButton(panel, "MenuButton", {-420, -370}, {360, 170}, "ui/button_dark", "ui/icon_home", "");
    menu->onClick.push_back([w] { w->OpenScene("menu"); });
    Button* share =
        MakeButton(panel, "ShareButton", {0, -370}, {360, 170}, "ui/button_dark", "ui/icon_share", "");
    share->onClick.push_back([w] { w->Share(); });
    Button* retry =
        MakeButton(panel, "RetryButton", {420, -370}, {360, 170}, "ui/button", "ui/icon_retry", "");
    retry->onClick.push_back([w] { w->OpenScene("play"); });
    return w;
}
