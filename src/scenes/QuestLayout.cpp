/*
 * Builds the daily quest window: a menu button with a badge, a window frame with three cards, and
 * a Quest script on the frame's root that ties them together. Each card carries a QuestItem
 * holding pointers to the card's widgets, and Quest keeps the three items by slot. Opening and
 * closing are bound last, when Quest already has its panel and blocker.
 */
#include "scenes/QuestLayout.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Quest.h"
#include "progression/QuestItem.h"
#include "scenes/DailyWidgets.h"

namespace {
using W = DailyWidgets;

constexpr Color kCyan = Color::Hex(0x38e1ff);

// Slots 0, 1 and 2 land at x = -700, 0 and 700; with cards 660 wide that leaves 40 units between
// neighbours.
QuestItem* BuildCard(SceneObject* panel, int slot) {
    SceneObject* card =
        W::Rect(panel, "QuestCard" + std::to_string(slot), {-700.0f + 700.0f * slot, -70}, {660, 1000});
    auto* bg = card->AddScript<Image>();
    bg->sprite = "ui/card_frame";
    auto* item = card->AddScript<QuestItem>();
    item->iconGold = "ui/icon_coin";
    item->iconCry = "ui/icon_crystal";

    item->name = W::Label(card, "Name", {0, 415}, {600, 100}, 62, true, kCyan);
    item->icon = W::Picture(card, "Icon", {0, 240}, {240, 240}, "");
    item->check = W::Picture(card, "Check", {120, 170}, {140, 140}, "ui/icon_check");
    item->description = W::Label(card, "Description", {0, 20}, {590, 190}, 46);

    item->reward = W::Label(card, "Reward", {45, -150}, {200, 100}, 68, true);
    item->reward->align = Text::Align::Left;
    // The currency icon is a child of the reward text, so it moves with the text; its x offset is
    // relative to the text and not to the card.
    item->typeReward = W::Picture(&item->reward->object(), "Currency", {-160, 0}, {100, 100}, "");

    // The progress bar, the claim button and the completion caption share one spot at (0, -340).
    // The item therefore gets the object of each, so that they can be shown and hidden separately.
    SceneObject* progress = W::Rect(card, "Progress", {0, -340}, {580, 180});
    W::Picture(progress, "Bar", {0, 30}, {560, 72}, "ui/bar_frame");
    item->fillProgress = W::Picture(progress, "Fill", {0, 30}, {560, 72}, "ui/quest_bar_fill");
    item->fillProgress->type = Image::Type::Filled;
    item->progress = W::Label(progress, "Count", {0, -50}, {560, 70}, 46, true);
    item->progressObj = progress;

    Button* claim = W::CaptionButton(card, "ClaimButton", {0, -340}, {470, 160}, "ui/button", "Quest/claim");
    claim->onClick.push_back([item] { item->GetReward(); });
    item->getRewardObj = &claim->object();

    Text* done = W::Label(card, "Complete", {0, -340}, {580, 120}, 60, true, kCyan);
    done->SetTerm("Quest/complete");
    item->completeObj = &done->object();
    return item;
}
}  // namespace

Quest* QuestLayout::Build(SceneObject* menuCanvas) {
    Image* badge = nullptr;
    Button* open = W::MenuButton(menuCanvas, "QuestButton", 170, "ui/icon_quests", "Quest/title", badge);

    // WindowFrame fills in these pointers, so it has to run before they are given to the script or
    // bound to the buttons.
    SceneObject *panel = nullptr, *blocker = nullptr;
    Button* close = nullptr;
    SceneObject* root = W::WindowFrame("QuestWindow", {2200, 1260}, "Quest/title", panel, blocker, close);
    auto* quest = root->AddScript<Quest>();
    quest->window = panel;
    quest->blockingArea = blocker;
    quest->notificationIcon = badge;
    quest->icons = {"ui/quest_distance", "ui/quest_runs", "ui/quest_powerups", "ui/quest_coins",
                    "ui/quest_hazards"};
    for (int slot = 0; slot < 3; ++slot)
        quest->questItems[static_cast<size_t>(slot)] = BuildCard(panel, slot);

    W::BindOpenClose(open, close, quest);
    return quest;
}
