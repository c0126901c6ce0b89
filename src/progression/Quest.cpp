/*
 * Runs the daily quest window with the preference store as the link between its steps. On creation
 * a changed day number clears the counters and claim marks and stores three drawn kinds.
 * InitWindow then reads those kinds back and hands every present card its kind, difficulty table
 * and icon. The badge is worked out from the flags the cards hold, so the cards have to be set up
 * before CheckNotificator gives a true answer.
 */
#include "progression/Quest.h"

#include <algorithm>
#include <vector>

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/QuestItem.h"

namespace {
constexpr const char* kSlotTerms[3] = {"Quest/easy", "Quest/medium", "Quest/hard"};
// Indexed by slot like kSlotTerms and questItems, so the three must keep the same order: easy,
// medium, hard.
const QuestList::Table* const kSlotTables[3] = {&QuestList::easy, &QuestList::medium, &QuestList::hard};

// An absent key reads as 0, so a store without slots gives 0, 0, 0, which StoredSlotsValid rejects
// as duplicates.
int32_t SlotKind(int slot) {
    return PreferenceStore::Current().GetInt(PrefsName::Key(PrefsName::curQuest, slot), 0);
}
}  // namespace

void Quest::OnCreate() {
    auto& store = PreferenceStore::Current();
    // Only the day of the month is compared: a return on the same day a month later keeps the
    // old quests.
    const int32_t lastDay = store.GetInt(PrefsName::lastDayUpdateQuest, 0);
    const int32_t today = Device::Current().DayNumber();
    if (lastDay != today) {
        store.SetInt(PrefsName::lastDayUpdateQuest, today);
        ClearQuests();
        GenerateQuests();
    }
    // Needed on an unchanged day too, and after any draw, because the cards are filled from the
    // stored slots.
    InitWindow();
    OnShow = [this] { InitWindow(); };
}

void Quest::OnFirstEnable() {
    ModalWindow::OnFirstEnable();
    OnClose = [this] { CheckNotificator(); };
    CheckNotificator();
}

void Quest::ClearQuests() {
    // Covers all the kinds, not just the three in use, so whichever kinds are drawn next start
    // from zero and unclaimed.
    for (int k = 0; k < QuestList::kindCount; ++k) {
        BoolPrefs::SetBool(PrefsName::Key(PrefsName::rewarded, k), false);
        PreferenceStore::Current().SetInt(PrefsName::Key(PrefsName::questProgress, k), 0);
    }
}

void Quest::GenerateQuests() {
    std::vector<int32_t> kinds;
    // Draws again on a repeat: 4, 1, 4, 2 gives the slots 4, 1, 2. The loop can finish because
    // three cards need fewer kinds than the five there are.
    while (kinds.size() < questItems.size()) {
        int32_t k = Random::Range(0, QuestList::kindCount);
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    }
    for (size_t slot = 0; slot < kinds.size(); ++slot)
        PreferenceStore::Current().SetInt(PrefsName::Key(PrefsName::curQuest, static_cast<int>(slot)),
                                          kinds[slot]);
}

bool Quest::StoredSlotsValid() const {
    int32_t seen[3];
    for (int slot = 0; slot < 3; ++slot) {
        seen[slot] = SlotKind(slot);
        if (!QuestList::IsKind(seen[slot])) return false;
        // Compares with the earlier slots only, which covers every pair: 2, 4, 2 fails when slot 2
        // meets slot 0.
        for (int before = 0; before < slot; ++before)
            if (seen[before] == seen[slot]) return false;
    }
    return true;
}

void Quest::InitWindow() {
    // Has to come before the loop below, where the stored kind is used as an index into icons.
    if (!StoredSlotsValid()) {
        // A damaged store: the slots get a fresh draw; the kinds' counters and claims stay.
        Log::Error("QUEST: the stored quest slots (CurQuest0..2 = " + std::to_string(SlotKind(0)) + ", " +
                   std::to_string(SlotKind(1)) + ", " + std::to_string(SlotKind(2)) +
                   ") are not three different kinds 0 to 4; drawing them again");
        GenerateQuests();
    }
    for (int slot = 0; slot < 3; ++slot) {
        QuestItem* item = questItems[static_cast<size_t>(slot)];
        if (!item) continue;
        const int32_t kind = SlotKind(slot);
        item->SetInfo(kind, *kSlotTables[slot], icons[static_cast<size_t>(kind)]);
        if (item->name) item->name->SetTerm(kSlotTerms[slot]);
    }
}

void Quest::CheckNotificator() {
    if (!notificationIcon) return;
    bool waiting = false;
    // One waiting card is enough to show the badge; an empty layout entry counts as not waiting.
    for (QuestItem* item : questItems)
        if (item && item->isNeedReward) waiting = true;
    notificationIcon->object().SetActive(waiting);
}
