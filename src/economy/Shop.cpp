#include "economy/Shop.h"

#include "core/PrefsName.h"
#include "economy/ScoreUI.h"
#include "platform/PreferenceStore.h"

void Shop::AddGold(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::money, added);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}

void Shop::AddCry(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::crystal, added);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}
