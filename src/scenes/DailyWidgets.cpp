#include "scenes/DailyWidgets.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SfxClick.h"

namespace {
// The menu's windows sit under the top strip of balances (380 units of the 1440-unit tall
// canvas) and above a bottom margin, and leave a margin at the sides; the canvas is scaled by
// height, so a 4:3 screen is only 1920 units wide. A panel laid out larger is drawn scaled down
// to that room, its cards and labels with it.
constexpr float kCanvasHeight = 1440;
constexpr float kTopStrip = 380;
constexpr float kBottomMargin = 40;
constexpr float kSideMargin = 60;

float CanvasWidth() {
    const Device& d = Device::Current();
    if (d.ScreenHeight() <= 0) return kCanvasHeight * 16 / 9;
    return kCanvasHeight * static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight());
}
}  // namespace

float DailyWidgets::FitScale(Vec2 panelSize) {
    const float roomX = CanvasWidth() - 2 * kSideMargin;
    const float roomY = kCanvasHeight - kTopStrip - kBottomMargin;
    return std::min({1.0f, roomX / panelSize.x, roomY / panelSize.y});
}

SceneObject* DailyWidgets::Rect(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, center, size);
}

Image* DailyWidgets::Picture(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                             const std::string& sprite, Color color) {
    auto* img = Rect(parent, name, center, size)->AddScript<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

Text* DailyWidgets::Label(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size, int fontSize,
                          bool bold, Color color) {
    auto* t = Rect(parent, name, center, size)->AddScript<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->raycastTarget = false;
    // Long words (Russian above all) shrink rather than spill; a box under two lines tall holds
    // one line.
    t->bestFit = true;
    t->minFontSize = fontSize / 2;
    t->singleLine = size.y < 2.0f * static_cast<float>(fontSize);
    return t;
}

Button* DailyWidgets::CaptionButton(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                                    const std::string& sprite, const std::string& term) {
    SceneObject* o = Rect(parent, name, center, size);
    auto* bg = o->AddScript<Image>();
    bg->sprite = sprite;
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    Text* caption =
        Label(o, "Caption", {0, 0}, {size.x - 40, size.y}, static_cast<int>(size.y * 0.36f), true);
    if (!term.empty()) caption->SetTerm(term);
    return btn;
}

Button* DailyWidgets::MenuButton(SceneObject* canvas, const std::string& name, float y,
                                 const std::string& icon, const std::string& term, Image*& badge) {
    SceneObject* o = RectTransform::CreateAnchored(name, canvas, {0, 0.5f}, {70, y}, {220, 220});
    auto* bg = o->AddScript<Image>();
    bg->sprite = "ui/button_round";
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    Picture(o, "Icon", {0, 0}, {140, 140}, icon);
    Label(o, "Caption", {0, -150}, {360, 70}, 44, true)->SetTerm(term);
    badge = Picture(o, "Badge", {82, 82}, {96, 96}, "ui/badge");
    badge->object().SetActive(false);
    return btn;
}

SceneObject* DailyWidgets::WindowFrame(const std::string& name, Vec2 panelSize, const std::string& titleTerm,
                                       SceneObject*& panel, SceneObject*& blocker, Button*& close) {
    // Above the menu canvas, so the blocking area covers every menu button, whoever adds them.
    SceneObject* canvas = SceneObject::Create(name + "Canvas");
    canvas->AddScript<Canvas>()->sortingOrder = 60;
    SceneObject* root = RectTransform::CreateStretched(name, canvas);
    blocker = RectTransform::CreateStretched("BlockingArea", root);
    auto* shade = blocker->AddScript<Image>();
    shade->color = Color(0, 0, 0, 0.6f);  // a flat shade: no picture to stretch
    SceneObject* fit = RectTransform::CreateStretched("Fit", root);
    const float scale = FitScale(panelSize);
    fit->SetLocalScale({scale, scale, 1});
    fit->SetLocalPosition({0, -(kTopStrip - kBottomMargin) / 2, 0});
    panel = Rect(fit, "Window", {0, 0}, panelSize);
    panel->AddScript<Image>()->sprite = "ui/panel";
    Label(panel, "Title", {0, panelSize.y / 2 - 95}, {panelSize.x - 400, 130}, 84, true)->SetTerm(titleTerm);
    SceneObject* x = Rect(panel, "CloseButton", {panelSize.x / 2 - 100, panelSize.y / 2 - 100}, {150, 150});
    auto* xbg = x->AddScript<Image>();
    xbg->sprite = "ui/button_round";
    close = x->AddScript<Button>();
    close->targetGraphic = xbg;
    x->AddScript<SfxClick>();
    Picture(x, "Icon", {0, 0}, {90, 90}, "ui/icon_close");
    // Hidden from the start, as the window hides itself when first enabled: a touch in the
    // scene's very first frame must not land on an invisible blocking area.
    panel->SetLocalScale({0.2f, 0.2f, 1});
    panel->SetActive(false);
    blocker->SetActive(false);
    return root;
}
