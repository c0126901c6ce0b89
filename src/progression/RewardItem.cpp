/*
 * Runs a reward card that can be claimed once per day number. The card's type decides its amount,
 * currency and nameCard, and nameCard forms the store key holding the day of the last claim. Init
 * fills these in on creation and on every enable, then compares that day with today to set the
 * button. GetReward checks the store again before it pays and records the day, while ApplyLook
 * handles the decoration, picture and title separately.
 */
#include "progression/RewardItem.h"

#include "core/PrefsName.h"
#include "economy/Shop.h"
#include "platform/Color.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/DailyPanel.h"
#include "progression/RewardEffectController.h"
#include "screens/Monet.h"

namespace {
constexpr Color kCrystalHeader{0, 0.9764f, 0.9294f, 1};
}

void RewardItem::OnCreate() {
    Init();
}

void RewardItem::OnEnable() {
    Init();
}

void RewardItem::Init() {
    switch (typeReward) {
        case TypeReward::big:
            InitBigCard();
            break;
        case TypeReward::small:
            InitSmallCard();
            break;
        default:
            InitSimpleCard();
            break;
    }
    // Must follow the switch, because the store key is built from the nameCard set there.
    CheckRewardedNow();
}

void RewardItem::InitSimpleCard() {
    // This is the amount GetReward pays, while the label below has its own "25"; change both
    // together.
    addedEveryday = 25;
    // Part of the store key, so a different name would lose track of a claim already made today.
    nameCard = "Simple";
    if (simpleReward) {
        if (simpleReward->value) simpleReward->value->SetText("25");
        if (simpleReward->icon) simpleReward->icon->sprite = spriteGold;
    }
    if (header) header->color = Color::White();
}

void RewardItem::InitSmallCard() {
    addedEveryday = 5;
    nameCard = "Small";
    // Same figure as addedEveryday, passed separately for the label, so the two must stay equal.
    SetDailyPanel(5);
    if (header) header->color = kCrystalHeader;
    if (dailyPanel) dailyPanel->object().SetActive(true);
    if (btnGetReward) btnGetReward->object().SetActive(true);
}

void RewardItem::InitBigCard() {
    addedEveryday = 10;
    nameCard = "Big";
    SetDailyPanel(10);
    if (header) header->color = kCrystalHeader;
    if (dailyPanel) dailyPanel->object().SetActive(true);
    if (btnGetReward) btnGetReward->object().SetActive(true);
}

void RewardItem::SetDailyPanel(int32_t everyday) {
    if (!dailyPanel || !dailyPanel->rewardEveryday) return;
    Monet* m = dailyPanel->rewardEveryday;
    if (m->value) m->value->SetText(std::to_string(everyday));
    if (m->icon) m->icon->sprite = spriteCry;
}

// Keeps the flag, the button and its label in step. The flag is set before the button check, so a
// card without a button still knows its state.
void RewardItem::ShowState(bool claimed) {
    isRewarded = claimed;
    if (!btnGetReward) return;
    btnGetReward->SetInteractable(!claimed);
    if (Text* label = btnGetReward->object().GetScriptInChildren<Text>())
        label->SetTerm(claimed ? "Reward/received" : "Reward/get_reward");
}

void RewardItem::CheckRewardedNow() {
    const int32_t stored =
        PreferenceStore::Current().GetInt(PrefsName::Key(PrefsName::lastDayGetReward, nameCard), 0);
    // Tests for equality, not for an earlier day, so any stored day other than today's makes the
    // reward available.
    ShowState(stored == Device::Current().DayNumber());
}

void RewardItem::GetReward() {
    const std::string key = PrefsName::Key(PrefsName::lastDayGetReward, nameCard);
    const int32_t today = Device::Current().DayNumber();
    // Claimed already today (also through a card state older than the store's): nothing more.
    if (isRewarded || PreferenceStore::Current().GetInt(key, 0) == today) {
        // Brings a card that still offered the reward in line with the store.
        ShowState(true);
        return;
    }
    // Payment and day land in the same frame, hence in the same store commit: a kill of the game
    // keeps both or neither.
    if (typeReward == TypeReward::simple)
        Shop::AddGold(addedEveryday);
    else
        Shop::AddCry(addedEveryday);
    // Uses the day read at the top, so the check and the record agree even if the day changes in
    // between.
    PreferenceStore::Current().SetInt(key, today);
    ShowState(true);
}

void RewardItem::SetTypeDescription(int id) {
    // Both panels are hidden first, so switching type cannot leave the previous one showing.
    if (simpleReward) simpleReward->object().SetActive(false);
    if (dailyPanel) dailyPanel->object().SetActive(false);
    if (id == 0) {
        if (simpleReward) simpleReward->object().SetActive(true);
    } else if (dailyPanel) {
        dailyPanel->object().SetActive(true);
    }
}

void RewardItem::ApplyLook() {
    if (!rec) return;
    const int kind = static_cast<int>(typeReward);
    switch (typeReward) {
        case TypeReward::big:
            rec->SetBig();
            break;
        case TypeReward::small:
            rec->SetSmall();
            break;
        default:
            rec->SetSimple();
            break;
    }
    // A kind outside 0 to 2 keeps the current picture, since it has no index here, while the title
    // below falls back to "Reward/header0".
    if (icon && kind >= 0 && kind < 3) icon->sprite = sprites[static_cast<size_t>(kind)];
    if (header) header->SetTerm("Reward/header" + std::to_string(kind >= 0 && kind < 3 ? kind : 0));
    // The simple type shows the simpleReward panel; the others share the daily panel.
    SetTypeDescription(typeReward == TypeReward::simple ? 0 : 1);
}
