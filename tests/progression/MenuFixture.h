#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MenuScene.h"
#include "scenes/WindowsLayout.h"
#include "tests/services/ServicesFixture.h"

/// The real menu scene on a 2560 × 1440 screen (one pixel per canvas unit) with the game's terms,
/// the local services and the UI input path, on a device clock the test chooses. Taps go through
/// the input module, as a player's finger does.
struct MenuFixture : ServicesFixture {
    UiInputModule input;

    explicit MenuFixture(const char* localTime = "2026-12-05T10:00:00")
        : ServicesFixture(nlohmann::json{{"localTime", localTime}}) {
        device.SetScreenSize(2560, 1440);
        engine->AddModule(&input);
        std::string error;
        EXPECT_TRUE(TermTable::Load(Assets::Path("terms"), &error)) << error;
        TermTable::SetLanguage(1);
        engine->RegisterScene("menu", [] { MenuScene::Build(); });
        // A finished run's result window, to count runs the way the game does.
        engine->RegisterScene("result", [this] {
            WindowsLayout::EnsureServices();
            result = WindowsLayout::BuildResultWindow(nullptr);
        });
    }

    ResultWindow* result = nullptr;

    void BuildMenu() {
        engine->LoadSceneNow("menu");
        Step(2);
    }
    /// Sets the clock without touching anything else (the next menu build reads it).
    void SetTime(Device::LocalTime t) { device.SetLocalTime(t); }

    /// An object by its path from a root: Find({"MenuCanvas", "QuestButton"}).
    SceneObject* Find(std::initializer_list<const char*> path) const {
        auto it = path.begin();
        SceneObject* o = engine->FindRoot(*it);
        for (++it; o && it != path.end(); ++it) o = o->FindChild(*it);
        return o;
    }
    /// Taps the middle of an object's rectangle (finger down one frame, up the next).
    void Tap(SceneObject* o) {
        ASSERT_NE(o, nullptr);
        Rect r = o->GetScript<RectTransform>()->ScreenRect();
        Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, p);
        Step();
        input.PushUp(0, p);
        Step();
    }
    /// Taps and lets the window animation (11 frames) run out.
    void TapAndSettle(SceneObject* o) {
        Tap(o);
        Step(12);
    }

    int Int(std::string_view key, int def = 0) const { return store.GetInt(key, def); }
    int Progress(int kind) const { return Int(PrefsName::Key(PrefsName::questProgress, kind)); }
    bool Rewarded(int kind) const {
        return BoolPrefs::GetBool(PrefsName::Key(PrefsName::rewarded, kind), false);
    }
    int Slot(int slot) const { return Int(PrefsName::Key(PrefsName::curQuest, slot), -1); }
};
