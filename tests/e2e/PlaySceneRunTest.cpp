// The real play scene in the real windowed loop (SDL's offscreen video driver): a finger drags on
// the stick area for a minute of game time, and the frames show what a player must see.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "backends/sdl/ScreenshotWriter.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/TermTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/core/TempDir.h"
#include "tests/e2e/SdlTestScene.h"
#include "tests/engine/EngineFixture.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
// The result window's object and its panel, as the windows' layout names them; the test waits for
// the panel to be open at full size after the death.
constexpr const char* kResultWindow = "ResultWindow";
constexpr const char* kResultPanel = "Window";

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Surface Load(const std::string& path) {
    return {IMG_Load(path.c_str()), SDL_FreeSurface};
}

// Distinct colours in a screen rectangle, sampled every 4 pixels: 1 means nothing is drawn there.
size_t ColoursIn(SDL_Surface* s, const Rect& r) {
    std::set<uint32_t> colours;
    for (int y = std::max(0, int(r.y)); y < std::min(s->h, int(r.y + r.height)); y += 4)
        for (int x = std::max(0, int(r.x)); x < std::min(s->w, int(r.x + r.width)); x += 4) {
            Pixel p = PixelAt(s, x, y);
            colours.insert(uint32_t(p.r << 16 | p.g << 8 | p.b));
        }
    return colours.size();
}

struct PlaySceneRunTest : ::testing::Test, EngineFixture {
    TempDir shots;
    UiInputModule input;
    std::string oldRoot = Assets::Root();
    PlaySceneRunTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        device.SetScreenSize(kWidth, kHeight);
        engine->AddModule(&input);
        store.SetInt("IsTutorOn", 0);  // a run past the first-run tutorial
        Assets::SetRoot((std::filesystem::path(NIGHTPAW_BINARY).parent_path() / "assets").string());
    }
    ~PlaySceneRunTest() override {
        ScreenshotWriter::Shutdown();
        Assets::SetRoot(oldRoot);
    }
};
}  // namespace

// The real play scene through the windowed loop: a finger plays until the result window opens.
TEST_F(PlaySceneRunTest, AFingerPlaysARunAndTheHudAndTheResultWindowAreSeen) {
    std::string error;
    ContactSystem contacts;
    ASSERT_TRUE(TermTable::Load(Assets::Path("terms"), &error)) << error;
    GameScenes::RegisterAll();
    ASSERT_TRUE(SceneManager::Exists("play"));
    engine->LoadSceneNow("play");

    SdlBackend::Settings s;
    s.fixedFrameTime = 1.0f / 60.0f;
    s.maxFrames = 60 * 180;
    s.audio = false;
    s.screenshots = {{120, shots / "hud.png"}};
    // A finger on the stick area (bottom left) from frame 30 on, swinging up and down.
    s.beforeFrame = [&](int64_t frame, SDL_Window*) {
        if (frame < 30) return;
        SDL_Event e{};
        e.type = frame == 30 ? SDL_FINGERDOWN : SDL_FINGERMOTION;
        e.tfinger.fingerId = 1;
        e.tfinger.x = 0.15f;
        e.tfinger.y = 0.7f + 0.15f * std::sin(static_cast<float>(frame) * 0.03f);
        SDL_PushEvent(&e);
    };
    // The HUD as laid out in the screenshot's frame: every graphic in the top strip of the screen.
    struct Region {
        std::string name;
        Rect rect;
    };
    std::vector<Region> hudRegions;
    auto collectHud = [&] {
        std::vector<SceneObject*> ui;
        Canvas::CollectDrawOrder(ui);
        for (SceneObject* o : ui) {
            auto* rt = o->GetScript<RectTransform>();
            auto* image = o->GetScript<Image>();
            auto* text = o->GetScript<Text>();
            if (!rt || !(image || (text && !text->text.empty()))) continue;
            Rect r = rt->ScreenRect();
            if (r.y < kHeight * 0.25f && r.width >= 8 && r.height >= 8) hudRegions.push_back({o->name(), r});
        }
    };
    int64_t resultFrame = 0;
    std::string resultShot = shots / "result.png";
    s.afterFrame = [&](int64_t frame) {
        if (frame == 120) collectHud();
        SceneObject* w = engine->Find(kResultWindow);
        SceneObject* panel = w ? w->FindChild(kResultPanel) : nullptr;
        if (resultFrame == 0 && panel && panel->activeInHierarchy() && panel->localScale().y >= 1.0f) {
            resultFrame = frame;
            ScreenshotWriter::Capture(*engine, kWidth, kHeight, resultShot);
        }
        if (resultFrame && frame > resultFrame) device.Quit();
    };
    ASSERT_GT(SdlBackend::Run(*engine, device, s), 120);

    auto hud = Load(shots / "hud.png");
    ASSERT_TRUE(hud) << IMG_GetError();
    EXPECT_GT(ColoursIn(hud.get(), {0, 0, float(kWidth), float(kHeight)}), 50u) << "the frame is not blank";
    for (const Region& r : hudRegions)
        EXPECT_GT(ColoursIn(hud.get(), r.rect), 1u) << "nothing drawn for '" << r.name << "'";
    EXPECT_GE(hudRegions.size(), 3u) << "distance, coins and pause at least";

    ASSERT_GT(resultFrame, 0) << "no result window within three minutes of play";
    auto result = Load(resultShot);
    ASSERT_TRUE(result);
    Rect centre{kWidth * 0.3f, kHeight * 0.3f, kWidth * 0.4f, kHeight * 0.4f};
    EXPECT_GT(ColoursIn(result.get(), centre), 10u) << "the result window's panel and texts";
}
