/*
 * Keeps a label in step with one stored int. OnCreate joins UpdateMoney and picks the key from
 * type, after which a notification makes the label re-read the store. An empty key makes both
 * value methods do nothing.
 */
#include "economy/ScoreUI.h"

#include <string>

#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Text.h"

void ScoreUI::OnCreate() {
    listenerId_ = UpdateMoney.Join([this] { GetAndSetValue(); });
    switch (type) {
        case TypeUIScore::distance:
            prefName = PrefsName::score;
            break;
        case TypeUIScore::money:
            prefName = PrefsName::money;
            break;
        case TypeUIScore::crystal:
            prefName = PrefsName::crystal;
            break;
        default:
            Log::Error("Unknown type ui score");
            break;
    }
    GetAndSetValue();
}

void ScoreUI::OnDestroy() {
    if (listenerId_) UpdateMoney.Leave(listenerId_);
    listenerId_ = 0;
}

void ScoreUI::GetAndSetValue() {
    if (prefName.empty()) return;
    int32_t value = PreferenceStore::Current().GetInt(prefName, 0);
    if (label) label->SetText(std::to_string(value));
}

void ScoreUI::AddValue(int32_t added) {
    if (prefName.empty()) return;
    int32_t value = PreferenceStore::Current().AddInt(prefName, added);
    if (label) label->SetText(std::to_string(value));
}

// Covers a label destroyed without OnDestroy; that method zeroes the id, so a listener is not left
// twice.
ScoreUI::~ScoreUI() {
    if (listenerId_) UpdateMoney.Leave(listenerId_);
}
