/*
 * Loads the stored settings into the controls at creation and writes a control's value back when
 * its handler runs. Both language paths store the id and pass it to ApplyLanguage, which switches
 * the term table and rebuilds the dropdown's names. Without a current store, the sliders read as
 * 1.0, the language as English, and their writes are dropped.
 */
#include "screens/Settings.h"

#include <string>

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/TermTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "screens/Sound.h"

namespace {
// These ids are stored and also index the languages list, so that list must hold Russian first and
// English second.
constexpr int kRussian = 0;
constexpr int kEnglish = 1;

PreferenceStore* Store() {
    return PreferenceStore::HasCurrent() ? &PreferenceStore::Current() : nullptr;
}
float GetFloat(std::string_view key) {
    return Store() ? Store()->GetFloat(key, 1.0f) : 1.0f;
}
void SetFloat(std::string_view key, float v) {
    if (Store()) Store()->SetFloat(key, v);
}
int GetLanguage() {
    return Store() ? Store()->GetInt(PrefsName::language, kEnglish) : kEnglish;
}
void SetLanguageKey(int id) {
    if (Store()) Store()->SetInt(PrefsName::language, id);
}
}  // namespace

void Settings::OnCreate() {
    Device::Current().SetTargetFrameRate(kTargetFrameRate);
    // The controls are filled without notifying, so loading a value is not taken for a change made
    // by the player.
    if (sensetivySlider) sensetivySlider->SetValueWithoutNotify(GetFloat(PrefsName::sensitivity));
    if (soundSlider) soundSlider->SetValueWithoutNotify(GetFloat(PrefsName::sound));
    if (musicSlider) musicSlider->SetValueWithoutNotify(GetFloat(PrefsName::music));
    // One stored flag sets both toggles: true turns the left one on and the right one off.
    const bool left = BoolPrefs::GetBool(PrefsName::bonusPosiition, true);
    if (leftToggle) leftToggle->SetIsOnWithoutNotify(left);
    if (rightToggle) rightToggle->SetIsOnWithoutNotify(!left);
    // Runs once per store. Clearing the flag keeps a later launch from overwriting the player's
    // own choice with the device language; a device language other than "ru" leaves the id as it
    // was.
    if (BoolPrefs::GetBool(PrefsName::firstSettings, true)) {
        BoolPrefs::SetBool(PrefsName::firstSettings, false);
        if (Device::Current().SystemLanguage() == "ru") SetLanguageKey(kRussian);
    }
    SetLanguage(GetLanguage());
}

void Settings::SetLanguage(int id) {
    SetLanguageKey(id);
    ApplyLanguage(id);  // first: the dropdown's options are the names in the new language
    if (dropDown) dropDown->SetValueWithoutNotify(id);
}

void Settings::ApplyLanguage(int id) {
    // A stored id outside the entries (a hand-edited store) is logged and leaves the language alone.
    if (id < 0 || static_cast<size_t>(id) >= languages.size()) {
        Log::Error("SETTINGS: no language entry " + std::to_string(id));
        return;
    }
    TermTable::SetLanguage(languages[static_cast<size_t>(id)]);
    // Without configured names the dropdown keeps the options it was laid out with.
    if (!dropDown || languageNames.empty()) return;
    // The language names read in the language just applied.
    dropDown->options.clear();
    for (const std::string& term : languageNames) dropDown->options.push_back(TermTable::Get(term));
    dropDown->RefreshShownValue();
}

void Settings::OnChangeSensitivity() {
    if (sensetivySlider) SetFloat(PrefsName::sensitivity, sensetivySlider->value());
}

void Settings::OnChangeSound() {
    if (!soundSlider) return;
    SetFloat(PrefsName::sound, soundSlider->value());
    // The stored value is already written, so it is kept even when there is no sound source to
    // adjust now.
    if (Sound* s = Sound::instance(); s && s->soundSource) s->soundSource->SetVolume(soundSlider->value());
}

void Settings::OnChangeMusic() {
    if (!musicSlider) return;
    SetFloat(PrefsName::music, musicSlider->value());
    if (Sound* s = Sound::instance(); s && s->musicSource) s->musicSource->SetVolume(musicSlider->value());
}

void Settings::OnChangePositionBonus() {
    // Only the left toggle is stored; OnCreate derives the right one from it.
    if (leftToggle) BoolPrefs::SetBool(PrefsName::bonusPosiition, leftToggle->isOn());
}

void Settings::OnChangeLanguage() {
    if (!dropDown) return;
    const int value = dropDown->value();
    // The dropdown already holds the picked value, so this path does not set it again as
    // SetLanguage does.
    SetLanguageKey(value);
    ApplyLanguage(value);
    // Called last, so for a valid id the listener finds the term table already in the new
    // language.
    if (onLanguagePicked) onLanguagePicked(value);
}
