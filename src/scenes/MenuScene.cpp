/*
 * Builds the main menu in one pass: services and the event system first, then a canvas with the
 * background, title, balances and buttons, and last the feature windows. Parts are joined by
 * pointers as they are created: click handlers capture the scripts they call, and the back key
 * collects what each window's Build returns. The order of creation also decides what is drawn over
 * what, so moving a call can cover or uncover other parts of the menu.
 */
#include "scenes/MenuScene.h"

#include "economy/ScoreUI.h"
#include "economy/Shop.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Quest.h"
#include "progression/RewardWindow.h"
#include "scenes/QuestLayout.h"
#include "scenes/RatingLayout.h"
#include "scenes/RewardLayout.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsLayout.h"
#include "scenes/ShopLayout.h"
#include "scenes/StoryLayout.h"
#include "scenes/WindowsLayout.h"
#include "screens/Ipad.h"
#include "screens/MenuBackKey.h"
#include "screens/Settings.h"
#include "screens/SfxClick.h"
#include "services/LeaderCup.h"

namespace {
Button* IconButton(SceneObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                   const char* sprite, const char* icon) {
    SceneObject* o = SceneParts::MakeRect(parent, name, {.anchor = anchor, .offset = offset, .size = size});
    auto* bg = o->AddScript<Image>();
    bg->sprite = sprite;
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    // The icon is square and sized from the button's height alone, so a wide button does not
    // stretch it: 600 x 240 gives an icon of 144 units, 200 x 200 one of 120.
    SceneObject* i = SceneParts::MakeRect(
        o, "Icon", {.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {size.y * 0.6f, size.y * 0.6f}});
    auto* img = i->AddScript<Image>();
    img->sprite = icon;
    // The icon lies over the background, so it must let the pointer through to the button's own
    // graphic.
    img->raycastTarget = false;
    return btn;
}

// A balance or record label with its icon, kept fresh by ScoreUI.
SceneObject* Balance(SceneObject* parent, const char* name, float x, const char* icon,
                     ScoreUI::TypeUIScore type) {
    // The row hangs from the canvas's top-left corner, 50 units down. Callers place rows 460 units
    // apart (60, 520, 980), which leaves 40 between rows 420 wide; a wider row needs a wider step.
    SceneObject* row =
        SceneParts::MakeRect(parent, name, {.anchor = {0, 1}, .offset = {x, -50}, .size = {420, 120}});
    SceneObject* i =
        SceneParts::MakeRect(row, "Icon", {.anchor = {0, 0.5f}, .offset = {0, 0}, .size = {110, 110}});
    i->AddScript<Image>()->sprite = icon;
    SceneObject* l =
        SceneParts::MakeRect(row, "Value", {.anchor = {0, 0.5f}, .offset = {130, 0}, .size = {290, 110}});
    auto* text = l->AddScript<Text>();
    text->fontSize = 72;
    text->align = Text::Align::Left;
    text->raycastTarget = false;
    // A long number shrinks from 72 towards 36 to stay on its single line within the 290 units.
    text->bestFit = true;
    text->singleLine = true;
    text->minFontSize = 36;
    // Only the distance record is shown with a unit; coins and crystals stay plain numbers.
    if (type == ScoreUI::TypeUIScore::distance) text->formatTerm = "Unit/meters";
    auto* ui = row->AddScript<ScoreUI>();
    ui->type = type;
    ui->label = text;
    return row;
}
}  // namespace

void MenuScene::Build() {
    WindowsLayout::EnsureServices();

    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddScript<EventSystem>();

    SceneObject* canvas = SceneObject::Create("MenuCanvas");
    canvas->AddScript<Canvas>();
    SceneObject* bg = SceneObject::Create("Background", canvas);
    auto* bgRect = bg->AddScript<RectTransform>();
    // Anchors on opposite corners with no extra size make the rectangle follow the canvas whatever
    // its dimensions.
    bgRect->anchorMin = {0, 0};
    bgRect->anchorMax = {1, 1};
    bgRect->sizeDelta = {0, 0};
    auto* bgImage = bg->AddScript<Image>();
    bgImage->sprite = "ui/menu_bg";
    bgImage->envelopeAspect = true;  // the night sky keeps its shape on every screen, cropped

    SceneObject* logo = SceneParts::MakeRect(
        canvas, "Logo", {.anchor = {0.5f, 0.5f}, .offset = {0, 300}, .size = {480, 480}});
    logo->AddScript<Image>()->sprite = "ui/logo_mark";
    SceneObject* title = SceneParts::MakeRect(
        canvas, "Title", {.anchor = {0.5f, 0.5f}, .offset = {0, -35}, .size = {1400, 180}});
    auto* titleText = title->AddScript<Text>();
    titleText->fontSize = 140;
    titleText->bold = true;
    titleText->color = Color::Hex(0xf4f6ff);
    titleText->raycastTarget = false;
    // The title is set as a term, so its length is not fixed here: it may shrink from 140 to 80 to
    // fit 1400 units on one line.
    titleText->bestFit = true;
    titleText->singleLine = true;
    titleText->minFontSize = 80;
    titleText->SetTerm("Game/name");

    // The back key (Escape on the desktop) closes an open window, or else leaves the game.
    auto* backKey = SceneObject::Create("BackAndroid")->AddScript<MenuBackKey>();

    Balance(canvas, "Money", 60, "ui/icon_coin", ScoreUI::TypeUIScore::money);
    Balance(canvas, "Crystal", 520, "ui/icon_crystal", ScoreUI::TypeUIScore::crystal);
    // The row is kept because its place depends on the screen's shape. With the shift below, 980 -
    // 920 = 60 puts it in the coins' column, and 130 units down clears their 120-unit row by 10.
    SceneObject* record = Balance(canvas, "Record", 980, "ui/icon_crown", ScoreUI::TypeUIScore::distance);
    // A 4:3 canvas is 1920 units wide: the record goes under the coins, clear of the round buttons.
    record->AddScript<Ipad>()->shift = {-920, -130, 0};

    Button* play =
        IconButton(canvas, "PlayButton", {0.5f, 0.5f}, {0, -265}, {600, 240}, "ui/button", "ui/icon_play");
    play->onClick.push_back([] { SceneManager::Load("play"); });

    Button* cup =
        IconButton(canvas, "LeaderCup", {1, 1}, {-60, -60}, {200, 200}, "ui/button_round", "ui/icon_cup");
    // The script sits on the button's own object, so the pointer the handler captures belongs to
    // the same object as the button that holds the handler.
    auto* leaderCup = cup->object().AddScript<LeaderCup>();
    cup->onClick.push_back([leaderCup] { leaderCup->ShowLeaderboard(); });

    RatingLayout::Build(canvas);
    // Built in drawing order: the story's slides cover the menu's buttons, the settings panel covers
    // the story button.
    ModalWindow* quest = QuestLayout::Build(canvas);
    ModalWindow* reward = RewardLayout::Build(canvas);
    ModalWindow* shop = ShopLayout::Build(canvas);
    // The story is registered as an overlay, apart from the windows below. Its Build stays between
    // the shop and the settings to keep its place in the drawing order.
    backKey->overlays.push_back(StoryLayout::Build(canvas));
    ModalWindow* settings = SettingsLayout::Build(canvas);
    // The back key was created before any window existed, so its list is filled here, once all
    // four pointers are known.
    backKey->windows = {quest, reward, shop, settings};
}
