/*
 * Builds the reward window: a menu button with a badge, a window frame, and three cards stored in
 * a RewardWindow on the frame's root. A card combines a RewardEffectController for its decorative
 * layers with a RewardItem for its texts, amounts and claim button. The item also points to the
 * controller, so a claim that starts at the button reaches the item first.
 */
#include "scenes/RewardLayout.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/DailyPanel.h"
#include "progression/RewardEffectController.h"
#include "progression/RewardItem.h"
#include "progression/RewardWindow.h"
#include "scenes/DailyWidgets.h"
#include "screens/Monet.h"

namespace {
using W = DailyWidgets;

// An amount with its currency icon to the left of it.
Monet* Amount(SceneObject* parent, const std::string& name, Vec2 center, int fontSize) {
    // The icon spans x from -150 to -30 and the value from -20 to 200, which leaves 10 units
    // between them; a larger icon needs the value moved.
    SceneObject* o = W::Rect(parent, name, center, {440, 130});
    auto* m = o->AddScript<Monet>();
    m->icon = W::Picture(o, "Icon", {-90, 0}, {120, 120}, "");
    m->value = W::Label(o, "Value", {90, 0}, {220, 130}, fontSize, true);
    m->value->align = Text::Align::Left;
    return m;
}

RewardItem* BuildCard(SceneObject* panel, int index) {
    SceneObject* card =
        W::Rect(panel, "RewardCard" + std::to_string(index), {-700.0f + 700.0f * index, -70}, {640, 1000});
    card->AddScript<Image>()->sprite = "ui/card_frame";
    auto* rec = card->AddScript<RewardEffectController>();
    // The effect layers are created before the header, icon and amounts, so those are drawn on top
    // of them.
    rec->back = &W::Picture(card, "Back", {0, 0}, {600, 960}, "ui/card_back")->object();
    rec->surface = &W::Picture(card, "Surface", {0, 0}, {600, 960}, "ui/card_surface")->object();
    rec->radiance = &W::Picture(card, "Radiance", {0, 130}, {620, 620}, "ui/card_radiance")->object();
    rec->headerEffect =
        &W::Picture(card, "HeaderEffect", {0, 400}, {600, 170}, "ui/card_header_effect")->object();
    rec->stars = &W::Picture(card, "Stars", {0, 80}, {600, 820}, "ui/card_stars")->object();

    auto* item = card->AddScript<RewardItem>();
    item->rec = rec;
    item->sprites = {"ui/reward_simple", "ui/reward_small", "ui/reward_big"};
    item->spriteGold = "ui/icon_coin";
    item->spriteCry = "ui/icon_crystal";
    item->header = W::Label(card, "Header", {0, 400}, {580, 110}, 62, true);
    item->icon = W::Picture(card, "Icon", {0, 130}, {320, 320}, "");
    // This amount and the daily panel below take up the same area of the card: they are two
    // alternative ways to show a reward, not meant to be seen together.
    item->simpleReward = Amount(card, "SimpleReward", {0, -160}, 88);

    SceneObject* daily = W::Rect(card, "DailyPanel", {0, -150}, {580, 240});
    item->dailyPanel = daily->AddScript<DailyPanel>();
    item->dailyPanel->everydayText = W::Label(daily, "Everyday", {0, 60}, {580, 70}, 44);
    item->dailyPanel->everydayText->SetTerm("Reward/everyday");
    item->dailyPanel->rewardEveryday = Amount(daily, "Amount", {0, -45}, 80);

    item->btnGetReward = W::CaptionButton(card, "ClaimButton", {0, -385}, {500, 150}, "ui/button", "");
    item->btnGetReward->onClick.push_back([item] { item->GetReward(); });

    // The card's position doubles as its reward type: card 0 gets the TypeReward whose value is 0,
    // and so on to 2. Reordering that enum would change which reward each card stands for.
    item->typeReward = static_cast<TypeReward>(index);
    // Stays last, when the type, the sprites and the widget pointers above are all set.
    item->ApplyLook();
    return item;
}
}  // namespace

RewardWindow* RewardLayout::Build(SceneObject* menuCanvas) {
    Image* badge = nullptr;
    Button* open = W::MenuButton(menuCanvas, "RewardButton", -210, "ui/icon_gift", "Reward/title", badge);

    SceneObject *panel = nullptr, *blocker = nullptr;
    Button* close = nullptr;
    SceneObject* root = W::WindowFrame("RewardWindow", {2200, 1260}, "Reward/title", panel, blocker, close);
    auto* window = root->AddScript<RewardWindow>();
    window->window = panel;
    window->blockingArea = blocker;
    window->notificationIcon = badge;
    for (int i = 0; i < 3; ++i) window->rewardItems[static_cast<size_t>(i)] = BuildCard(panel, i);

    // Bound after the window has its panel, blocker, badge and cards, so a click cannot reach a
    // half-filled script.
    W::BindOpenClose(open, close, window);
    return window;
}
