// The settings window in the real menu scene, driven through the UI input path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefsName.h"
#include "engine/input/UiInputModule.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameScenes.h"
#include "screens/Settings.h"
#include "screens/Sound.h"
#include "tests/services/ServicesFixture.h"

namespace {

struct SettingsMenu : ServicesFixture {
    UiInputModule input;
    explicit SettingsMenu(const char* systemLanguage)
        : ServicesFixture(nlohmann::json{{"systemLanguage", systemLanguage}}) {
        engine->AddModule(&input);
        std::string error;
        EXPECT_TRUE(TermTable::Load(Assets::Path("terms"), &error)) << error;
        GameScenes::RegisterAll();
        store.SetInt(PrefsName::story, 1);  // past the story slides of the first launch
    }
    ~SettingsMenu() { TermTable::SetLanguage(1); }
    void Launch() {
        engine->LoadSceneNow("menu");
        Step(2);
    }
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    template <typename T>
    T* Get(const std::string& name) const {
        SceneObject* o = Find(name);
        return o ? o->GetScript<T>() : nullptr;
    }
    Rect ScreenRect(const std::string& name) const { return Get<RectTransform>(name)->ScreenRect(); }
    void TapAt(Vec2 p) {
        input.PushDown(0, p);
        Step();
        input.PushUp(0, p);
        Step();
    }
    void Tap(const std::string& name) {
        Rect r = ScreenRect(name);
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void OpenSettings() {
        Tap("SettingsButton");
        Step(15);  // the window's opening animation
    }
};

// A fresh install: every control as the defaults say, the language stored, the window hidden.
TEST(Settings, FreshInstallShowsTheDefaultsAndStoresTheLanguage) {
    SettingsMenu f("en");
    f.device.SetTargetFrameRate(30);
    f.Launch();
    for (const char* slider : {"MusicSlider", "SoundSlider", "SensitivitySlider"})
        EXPECT_FLOAT_EQ(f.Get<Slider>(slider)->value(), 1.0f) << slider;
    EXPECT_TRUE(f.Get<Toggle>("LeftToggle")->isOn());
    EXPECT_FALSE(f.Get<Toggle>("RightToggle")->isOn());
    EXPECT_EQ(f.store.GetInt(PrefsName::language, -1), 1);
    EXPECT_EQ(f.store.GetInt(PrefsName::firstSettings, -1), 0);
    EXPECT_EQ(TermTable::CurrentLanguage(), 1);
    EXPECT_EQ(f.device.TargetFrameRate(), 60);
    EXPECT_FALSE(f.Find("Settings")->FindChild("Window")->activeSelf());
    f.OpenSettings();
    EXPECT_TRUE(f.Find("Settings")->FindChild("Window")->activeInHierarchy());
    EXPECT_EQ(f.Get<Dropdown>("LanguageDropdown")->captionText->text, "English");
    EXPECT_EQ(f.Get<Text>("SettingsTitle")->text, "Settings");
}

// The first creation on a Russian phone picks Russian; later creations keep the stored choice even
// when the system language changes, and a non-Russian first start stays English.
TEST(Settings, RussianSystemLanguageChoosesRussianOnTheFirstStartOnly) {
    SettingsMenu f("ru");
    f.Launch();
    EXPECT_EQ(f.store.GetInt(PrefsName::language, -1), 0);
    EXPECT_EQ(f.store.GetInt(PrefsName::firstSettings, -1), 0);
    EXPECT_EQ(TermTable::CurrentLanguage(), 0);
    f.OpenSettings();
    EXPECT_EQ(f.Get<Text>("SettingsTitle")->text, "Настройки");
    EXPECT_EQ(f.Get<Dropdown>("LanguageDropdown")->captionText->text, "Русский");

    // The player picks English; the next start on the same phone keeps it.
    f.Tap("LanguageDropdown");
    EXPECT_EQ(f.store.GetInt(PrefsName::language, -1), 1);
    EXPECT_EQ(TermTable::CurrentLanguage(), 1);
    EXPECT_EQ(f.Get<Text>("SettingsTitle")->text, "Settings");
    EXPECT_EQ(f.Get<Dropdown>("LanguageDropdown")->captionText->text, "English");
    f.Launch();
    EXPECT_EQ(TermTable::CurrentLanguage(), 1);
}

// The controls store what the player sets; the volumes reach the sound service at once.
TEST(Settings, SlidersAndTogglesStoreAndApplyTheirValues) {
    SettingsMenu f("en");
    f.Launch();
    f.OpenSettings();
    Rect music = f.ScreenRect("MusicSlider");
    f.TapAt({music.x + 1, music.y + music.height / 2});  // the left end
    EXPECT_NEAR(f.store.GetFloat(PrefsName::music, 1), 0.0f, 0.01f);
    EXPECT_NEAR(Sound::instance()->musicSource->volume(), 0.0f, 0.01f);
    Rect sound = f.ScreenRect("SoundSlider");
    f.TapAt({sound.x + sound.width / 2, sound.y + sound.height / 2});
    EXPECT_NEAR(f.store.GetFloat(PrefsName::sound, 1), 0.5f, 0.02f);
    EXPECT_NEAR(Sound::instance()->soundSource->volume(), 0.5f, 0.02f);
    // The handle follows the value.
    EXPECT_NEAR(f.Find("SoundSlider")->FindChild("Handle")->GetScript<RectTransform>()->anchorMin.x, 0.5f,
                0.02f);
    Rect sens = f.ScreenRect("SensitivitySlider");
    f.TapAt({sens.x + sens.width - 1, sens.y + sens.height / 2});
    EXPECT_NEAR(f.store.GetFloat(PrefsName::sensitivity, 1), f.Get<Slider>("SensitivitySlider")->maxValue,
                0.01f);

    f.Tap("RightToggle");
    EXPECT_EQ(f.store.GetInt(PrefsName::bonusPosiition, -1), 0);
    EXPECT_FALSE(f.Get<Toggle>("LeftToggle")->isOn());
    f.Tap("LeftToggle");
    EXPECT_EQ(f.store.GetInt(PrefsName::bonusPosiition, -1), 1);
    EXPECT_FALSE(f.Get<Toggle>("RightToggle")->isOn());

    // Picking a language moves the push subscription with it.
    ServiceLog::Clear();
    f.Tap("LanguageDropdown");
    EXPECT_EQ(f.store.GetInt(PrefsName::language, -1), 0);
    std::vector<std::string> push;
    for (const auto& c : ServiceLog::Calls())
        if (c.rfind("push.", 0) == 0) push.push_back(c);
    EXPECT_EQ(push, (std::vector<std::string>{"push.Subscribe ru", "push.Unsubscribe en"}));

    // Closed and opened on the next menu load, the window shows the stored values.
    f.Tap("SettingsClose");
    f.Launch();
    EXPECT_NEAR(f.Get<Slider>("MusicSlider")->value(), 0.0f, 0.01f);
    EXPECT_NEAR(f.Get<Slider>("SoundSlider")->value(), 0.5f, 0.02f);
    EXPECT_TRUE(f.Get<Toggle>("LeftToggle")->isOn());
    EXPECT_EQ(TermTable::CurrentLanguage(), 0);
}

}  // namespace
