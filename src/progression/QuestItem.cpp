/*
 * Shows one quest on a card and pays out its reward. SetInfo combines a catalogue row with the
 * stored counter and claim mark, and leaves the card in one of three states: in progress, ready to
 * claim, or claimed. It also keeps the kind, amount and currency, which GetReward later uses to
 * write the claim mark and pay. Layout pointers may be empty, and the parts they stand for are
 * then skipped.
 */
#include "progression/QuestItem.h"

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "economy/ScoreUI.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void SetActive(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Switches the script's whole object, not just the script, and like the overload above accepts an
// empty layout value.
void SetActive(Script* s, bool on) {
    if (s) s->object().SetActive(on);
}
}  // namespace

void QuestItem::SetInfo(int32_t id, const QuestList::Table& content, const std::string& iconSprite) {
    // Checked before anything is written, since id indexes the table below.
    if (!QuestList::IsKind(id)) {
        Log::Error("QUEST: kind " + std::to_string(id) +
                   " is not a quest kind (0 to 4); card left as it was");
        return;
    }
    const QuestList::ContentQuest& row = content[static_cast<size_t>(id)];
    idQuest = id;
    if (icon) icon->sprite = iconSprite;
    // Kept on the card so that GetReward pays the amount and currency shown without looking at the
    // catalogue again.
    valueReward = row.reward;
    typeValueReward = row.type;

    if (description)
        description->SetText(TermTable::Format(TermTable::Get(PrefsName::Key("Quest/description", id)),
                                               std::to_string(row.need)));
    if (reward) reward->SetText(std::to_string(row.reward));
    if (typeReward) typeReward->sprite = row.type == TypeMoney::gold ? iconGold : iconCry;

    const int32_t p = PreferenceStore::Current().GetInt(PrefsName::Key(PrefsName::questProgress, id), 0);
    // Below the target the claim mark is not read. With a counter of 240 and a target of 300 the
    // bar fills to 0.8 and the text is "240/300"; at 300 the card moves on to the claim states.
    if (p < row.need) {
        isNeedReward = false;
        if (fillProgress) fillProgress->SetFillAmount(static_cast<float>(p) / static_cast<float>(row.need));
        if (progress) progress->SetText(std::to_string(p) + "/" + std::to_string(row.need));
        SetActive(progressObj, true);
        SetActive(getRewardObj, false);
        SetActive(completeObj, false);
        SetActive(check, false);
        SetActive(reward, true);
        return;
    }
    const bool r = BoolPrefs::GetBool(PrefsName::Key(PrefsName::rewarded, id), false);
    isNeedReward = !r;
    SetActive(progressObj, false);
    ShowClaimed(r);
}

void QuestItem::ShowClaimed(bool claimed) {
    SetActive(getRewardObj, !claimed);
    SetActive(completeObj, claimed);
    SetActive(check, claimed);
    SetActive(reward, !claimed);
}

void QuestItem::GetReward() {
    // Covers a quest in progress, one already claimed, and a card that SetInfo has not filled yet.
    if (!isNeedReward) return;
    const std::string mark = PrefsName::Key(PrefsName::rewarded, idQuest);
    // The store is the truth: a kind claimed since the draw (a second card of the same kind in a
    // damaged store) pays nothing more.
    if (BoolPrefs::GetBool(mark, false)) {
        isNeedReward = false;
        ShowClaimed(true);
        return;
    }
    // Cleared before the payment, so a repeated call stops at the first check.
    isNeedReward = false;
    ShowClaimed(true);
    // Mark and payment land in the same frame, hence in the same store commit: a kill of the game
    // keeps both or neither.
    BoolPrefs::SetBool(mark, true);
    if (typeValueReward == TypeMoney::gold)
        AddGold(valueReward);
    else
        AddCry(valueReward);
}

void QuestItem::AddGold(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::money, added);
    // Invoked after the balance is stored, so a listener that reads the store sees the new amount.
    // Crystals use this same event.
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}

void QuestItem::AddCry(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::crystal, added);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}
