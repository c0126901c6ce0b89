// The screenshot matrix: every screen a player meets, on the phone shapes in use (16:9, 20:9 and
// the 4:3 of tablets), in both languages, drawn by the real renderer. Each picture is checked as a
// person would look at it: no label's drawn text leaves its box or covers the icon beside it, and
// no full-screen picture is drawn at another aspect ratio than its own. The pictures stay in a
// folder to look through: $NIGHTPAW_SCREEN_MATRIX, or screen-matrix/ beside the test binary, with
// an index.html.
//
// A new window joins by adding a row to kShots: its name, and how a player reaches it from a
// freshly loaded scene (taps on buttons by object name, steps of frames).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BackendModules.h"
#include "backends/sdl/SdlRenderer.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/port/VideoDecoder.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/services/ServicesFixture.h"

namespace fs = std::filesystem;

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"20x9", 2400, 1080}, {"4x3", 1600, 1200}};
struct Language {
    const char* name;
    int id;  // TermTable language: 0 ru, 1 en
};
constexpr Language kLanguages[] = {{"en", 1}, {"ru", 0}};

constexpr int kBusyRoad = 1500;  // frames of seed 7: hazards, pickups and lasers on the road
constexpr int kWindowOpen = 15;  // frames for a window's opening animation (11) and a little more

/// One scene session of the matrix: the real scenes with the local services (network on, videos
/// rewarded, one crystal to pay with), the input module, and a renderer on an offscreen surface.
struct Matrix : ServicesFixture {
    UiInputModule input;
    std::optional<ContactSystem> contacts;  // made after the engine, gone before it
    Shape shape;

    explicit Matrix(Shape s)
        : ServicesFixture({{"network", "local"}, {"ads", {{"rewarded", "reward"}}}}), shape(s) {
        engine->AddModule(&input);
        contacts.emplace();
        device.SetScreenSize(shape.width, shape.height);
        GameScenes::RegisterAll();
        store.SetInt(PrefsName::isTutorOn, 0);
        store.SetInt(PrefsName::story, 1);  // past the story slides of the first launch
        store.SetInt(PrefsName::crystal, 1);
        store.SetInt(PrefsName::money, 12480);
        store.SetInt(PrefsName::score, 1234);
        GlobalValues::Reload();  // no levels left over from the previous session's store
        VideoDecoder::SetFactory([] { return BackendModules::NewVideoDecoder(true); });
        Random::Seed(7);
    }
    ~Matrix() {
        contacts.reset();
        engine.reset();
        VideoDecoder::SetFactory(nullptr);
        GlobalValues::isPause = false;
        GameController::speedGame = GameController::speedSlow = GameController::speedCamPickup = 1;
    }

    void Play() {
        engine->LoadSceneNow("play");
        Step();
    }
    void Menu() {
        engine->LoadSceneNow("menu");
        Step();
    }
    /// Taps the middle of the named object, as a finger does.
    void Tap(const std::string& name) {
        SceneObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << "no object '" << name << "' to tap";
        Rect r = o->GetScript<RectTransform>()->ScreenRect();
        Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, at);
        Step();
        input.PushUp(0, at);
        Step();
    }
    /// Drags a finger across the middle of the named object for `frames` frames.
    void Drag(const std::string& name, int frames) {
        SceneObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << "no object '" << name << "' to drag on";
        Rect r = o->GetScript<RectTransform>()->ScreenRect();
        Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, at);
        Step();
        for (int i = 0; i < frames; ++i) {
            input.PushMove(0, {at.x, at.y + (i % 2 ? 20.0f : -20.0f)});
            Step();
        }
        input.PushUp(0, at);
        Step();
    }
    /// A store that shows each menu window's interesting cases: an upgrade at its last level,
    /// skins owned and one worn, a quest to claim, a claimed one and one under way, a daily card
    /// claimed today and two to claim.
    void FilledStore() {
        store.SetInt(PrefsName::healthUpgrade, 5);
        store.SetInt(PrefsName::magnitUpgrade, 2);
        store.SetInt(PrefsName::Key(PrefsName::skin, 3), 1);
        store.SetInt(PrefsName::Key(PrefsName::skin, 7), 1);
        store.SetInt(PrefsName::currentSkin, 3);
        const int today = device.DayNumber();
        store.SetInt(PrefsName::lastDayUpdateQuest, today);
        for (int slot = 0; slot < 3; ++slot) store.SetInt(PrefsName::Key(PrefsName::curQuest, slot), slot);
        store.SetInt(PrefsName::Key(PrefsName::questProgress, 0), 100000);  // done, to claim
        store.SetInt(PrefsName::Key(PrefsName::questProgress, 1), 100);     // done and claimed
        store.SetInt(PrefsName::Key(PrefsName::rewarded, 1), 1);
        store.SetInt(PrefsName::Key(PrefsName::questProgress, 2), 2);  // under way
        store.SetInt(PrefsName::Key(PrefsName::lastDayGetReward, "Simple"), today);
        // The levels are read from the store once per process, as a launch finds them.
        GlobalValues::Reload();
    }
    /// The menu with the filled store, and the named window opened from its button.
    void MenuWindow(const std::string& button) {
        FilledStore();
        Menu();
        Step(20);
        Tap(button);
        Step(kWindowOpen);
    }
    /// The fatal hit a hazard would deal.
    void Die() {
        ASSERT_NE(GameController::instance, nullptr);
        GameController::instance->GetCharacterDamage(GameController::instance->MaxHP());
    }
};

struct Shot {
    const char* name;
    std::function<void(Matrix&)> reach;
};

const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = {
        {"menu", [](Matrix& m) { m.Menu(), m.Step(20); }},
        {"road", [](Matrix& m) { m.Play(), m.Step(kBusyRoad); }},
        {"pause",
         [](Matrix& m) {
             m.Play(), m.Step(kBusyRoad);
             m.Tap("PauseButton");
             m.Step(kWindowOpen);
         }},
        {"continue",
         [](Matrix& m) {
             m.Play(), m.Step(kBusyRoad);
             m.Die();
             m.Step(kWindowOpen);
         }},
        {"continue-video",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::crystal, 0);  // only the video can pay: one button, centred
             m.Play(), m.Step(kBusyRoad);
             m.Die();
             m.Step(kWindowOpen + 60);
         }},
        {"result",
         [](Matrix& m) {
             m.Play(), m.Step(kBusyRoad);
             m.Die();
             m.Step(6 * 60 + 2 + kWindowOpen);  // the offer's countdown runs out
         }},
        {"shop-upgrades", [](Matrix& m) { m.MenuWindow("ShopButton"); }},
        {"shop-skins", [](Matrix& m) { m.MenuWindow("ShopButton"), m.Tap("Tab1"); }},
        {"shop-coins", [](Matrix& m) { m.MenuWindow("ShopButton"), m.Tap("Tab2"); }},
        {"shop-crystals", [](Matrix& m) { m.MenuWindow("ShopButton"), m.Tap("Tab3"); }},
        {"quests", [](Matrix& m) { m.MenuWindow("QuestButton"); }},
        {"rewards", [](Matrix& m) { m.MenuWindow("RewardButton"); }},
        {"settings", [](Matrix& m) { m.MenuWindow("SettingsButton"); }},
        {"story-0",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::story, 0);  // the first launch opens the slides by themselves
             m.Menu(), m.Step(20);
         }},
        {"story-1",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::story, 0);
             m.Menu(), m.Step(20);
             m.Tap("Right");
         }},
        {"story-2",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::story, 0);
             m.Menu(), m.Step(20);
             m.Tap("Right"), m.Tap("Right");
         }},
        {"story-video",
         [](Matrix& m) {
             m.Menu(), m.Step(20);
             m.Tap("StoryButton");
             m.Step(90);
         }},
        {"tutorial-steer",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::isTutorOn, 1);
             m.Play(), m.Step(120);  // the first step shows after a second and a half
         }},
        {"tutorial-shoot",
         [](Matrix& m) {
             m.store.SetInt(PrefsName::isTutorOn, 1);
             m.Play(), m.Step(120);
             m.Drag("StickArea", 300);  // steering fades the first step out; the second shows
             m.Step(5);
         }},
    };
    return shots;
}

std::string OutputFolder() {
    if (const char* dir = std::getenv("NIGHTPAW_SCREEN_MATRIX"); dir && *dir) return dir;
    return (fs::path(NIGHTPAW_BINARY).parent_path() / "screen-matrix").string();
}

void WriteIndex(const std::string& folder) {
    std::ofstream html(fs::path(folder) / "index.html");
    html << "<!doctype html><meta charset=utf-8><title>Nightpaw screen matrix</title>"
            "<style>body{background:#222;color:#eee;font:14px sans-serif}img{height:270px;margin:4px}"
            "</style>\n";
    for (const Shot& shot : Shots()) {
        html << "<h2>" << shot.name << "</h2>\n";
        for (const Language& lang : kLanguages)
            for (const Shape& shape : kShapes) {
                std::string file = std::string(lang.name) + "-" + shape.name + "-" + shot.name + ".png";
                html << "<a href='" << file << "'><img src='" << file << "' title='" << file << "'></a>\n";
            }
    }
}

class ScreenMatrix : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenMatrix, EveryScreenInBothLanguagesFitsAndKeepsItsPicturesInShape) {
    const Shape shape = GetParam();
    const std::string folder = OutputFolder();
    fs::create_directories(folder);
    WriteIndex(folder);
    std::string oldRoot = Assets::Root();
    const std::string assets = (fs::path(NIGHTPAW_BINARY).parent_path() / "assets").string();

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlRenderer drawer;
        drawer.LoadAssets(assets);
        drawer.SetSoftwareTarget(renderer, surface);
        for (const Language& lang : kLanguages) {
            for (const Shot& shot : Shots()) {
                const std::string name = std::string(lang.name) + "-" + shape.name + "-" + shot.name;
                SCOPED_TRACE(name);
                Matrix m(shape);
                Assets::SetRoot(assets);
                std::string error;
                ASSERT_TRUE(TermTable::Load(Assets::Path("terms"), &error)) << error;
                TermTable::SetLanguage(lang.id);
                // The player's choice, as the menu's settings apply it again at every load.
                m.store.SetInt(PrefsName::language, lang.id);
                shot.reach(m);
                EXPECT_EQ(TermTable::CurrentLanguage(), lang.id) << "drawn in the other language";
                drawer.Render(renderer, shape.width, shape.height, 1.0f / 60.0f);
                SDL_RenderPresent(renderer);
                const std::string file = (fs::path(folder) / (name + ".png")).string();
                EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
                for (const std::string& problem : drawer.stats().problems) ADD_FAILURE() << problem;
                for (const std::string& line : m.lines) EXPECT_NE(line.rfind("TEXT:", 0), 0u) << line;
                EXPECT_GT(drawer.stats().graphics, 5) << "nothing much drawn";
            }
        }
        drawer.ReleaseTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TermTable::SetLanguage(1);
    Assets::SetRoot(oldRoot);
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& shape) {
    return std::string("s") + shape.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenMatrix, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
