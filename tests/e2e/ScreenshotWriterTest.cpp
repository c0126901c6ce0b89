// Headless screenshots: the scene rendered offscreen into a PNG, with the game's own art.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "backends/sdl/ScreenshotWriter.h"
#include "backends/sdl/SpriteCache.h"
#include "platform/Assets.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/core/TempDir.h"
#include "tests/e2e/SdlTestScene.h"
#include "tests/engine/EngineFixture.h"

namespace {
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
// The deleter travels with the pointer, so the surface is freed when the caller's variable goes
// out of scope. IMG_Load returns null for a missing or unreadable file, and unique_ptr never calls
// its deleter on null, so callers only have to test the result.
Surface Load(const std::string& path) {
    return {IMG_Load(path.c_str()), SDL_FreeSurface};
}

struct ScreenshotWriterTest : ::testing::Test, EngineFixture {
    TempDir out;
    // Member initialisers run before the constructor body, so this keeps the root from before
    // SetRoot replaces it. The root is global and has to be put back for the tests that follow.
    std::string oldRoot = Assets::Root();
    // The build's assets folder beside the binary: the art and the fonts the game ships with.
    ScreenshotWriterTest() {
        Assets::SetRoot((std::filesystem::path(NIGHTPAW_BINARY).parent_path() / "assets").string());
    }
    ~ScreenshotWriterTest() override {
        // The destructor body runs before the EngineFixture base is torn down, so the writer shuts
        // down while the engine still exists.
        ScreenshotWriter::Shutdown();
        Assets::SetRoot(oldRoot);
    }
    // Where a developer wants to look at the picture: NIGHTPAW_TEST_SHOTS=DIR, else the temp folder.
    std::string ShotPath(const std::string& name) {
        const char* dir = std::getenv("NIGHTPAW_TEST_SHOTS");
        return dir ? std::string(dir) + "/" + name : out / name;
    }
};

SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    return RectTransform::CreateStretched(name, parent);
}
SceneObject* Anchored(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, anchor, at, size);
}
}  // namespace

TEST(SpriteArt, EveryCommittedSpriteRasterises) {
    // The software renderer draws into this surface, so no window is needed and the surface has to
    // outlive the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SpriteCache cache;
    int count = cache.LoadAll(std::string(NIGHTPAW_SOURCE_DIR) + "/assets/sprites");
    // Guards the loop below: with an empty or wrong folder it would check nothing and still pass.
    EXPECT_GT(count, 100);
    // Get takes no renderer, so the cache has to be given one here before the first lookup.
    cache.BeginFrame(renderer, 1280, 720, 72);
    std::set<std::string> failed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(NIGHTPAW_SOURCE_DIR) +
                                                                           "/assets/sprites")) {
        if (entry.path().extension() != ".svg") continue;
        // The cache key is the last folder plus the file name without its extension:
        // assets/sprites/world/crate.svg becomes "world/crate". Deeper folders would not appear in
        // the key.
        std::string name =
            entry.path().parent_path().filename().string() + "/" + entry.path().stem().string();
        const SpriteCache::Sprite* s = cache.Get(name);
        // Failures are collected, not asserted one by one, so a single run covers all the art and
        // reports how many are broken.
        if (!s || s->width <= 0 || s->height <= 0) failed.insert(name);
    }
    // The message is evaluated only when the expectation fails, so begin() is never dereferenced
    // on an empty set.
    EXPECT_TRUE(failed.empty()) << failed.size() << " sprites failed, e.g. " << *failed.begin();
    // SDL textures belong to the renderer that made them, so the cache lets go of them before the
    // renderer is destroyed, and the surface goes last.
    cache.ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(ScreenshotWriterTest, CapturesTheGamesArtAtTheAskedSize) {
    device.SetScreenSize(1280, 720);
    SceneObject::Create("Main Camera")->AddScript<Camera>();
    // The art name serves both as the object's name and as the sprite key.
    auto sprite = [](const char* art, Vec2 at, Vec2 size, int order) {
        SceneObject* o = SceneObject::Create(art);
        o->SetLocalPosition({at.x, at.y, 0});
        auto* s = o->AddScript<SpriteRenderer>();
        s->sprite = art;
        s->size = size;
        s->sortingOrder = order;
        return s;
    };
    sprite("world/cat0_run0", {-3, -1}, {1.2f, 1.0f}, 300);
    sprite("world/crate", {1, -1.2f}, {1, 1}, 296);
    sprite("world/bonus_money", {3, 0}, {0.8f, 0.8f}, 300);
    sprite("world/drone0", {5, 2}, {1.2f, 0.8f}, 280);

    SceneObject* back = SceneObject::Create("Back");
    back->AddScript<Canvas>()->sortingOrder = -10;
    for (const char* layer : {"world/bg_far", "world/bg_mid", "world/bg_near"}) {
        auto* raw = Stretched(back, layer)->AddScript<RawImage>();
        raw->texture = layer;
        // The window starts at 0.3 and is 1 wide, so it runs to 1.3, past the texture's right
        // edge: the layers are captured as they look partly scrolled.
        raw->uvRect = {0.3f, 0, 1, 1};
    }
    Step();

    SceneObject* hud = SceneObject::Create("HUD");
    hud->AddScript<Canvas>();
    Anchored(hud, "Coin", {0, 1}, {40, -40}, {110, 110})->AddScript<Image>()->sprite = "ui/icon_coin";
    auto* coins = Anchored(hud, "Coins", {0, 1}, {170, -40}, {400, 110})->AddScript<Text>();
    coins->text = "1234";
    coins->bold = true;
    coins->fontSize = 72;
    coins->align = Text::Align::Left;
    Anchored(hud, "Frame", {0, 1}, {40, -180}, {500, 60})->AddScript<Image>()->sprite = "ui/bar_frame";
    // Same anchor, position and size as the frame, so the two line up; at 0.6 the fill covers 300
    // of the 500 units.
    auto* fill = Anchored(hud, "Fill", {0, 1}, {40, -180}, {500, 60})->AddScript<Image>();
    fill->sprite = "ui/bar_fill";
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.6f);
    Anchored(hud, "Pause", {1, 1}, {-40, -40}, {140, 140})->AddScript<Image>()->sprite = "ui/icon_pause";
    auto* distance = Anchored(hud, "Distance", {0.5f, 1}, {0, -40}, {800, 120})->AddScript<Text>();
    distance->text = "352 m";
    distance->bold = true;
    distance->fontSize = 96;
    Step();
    std::string small = ShotPath("capture_hud.png");
    // Exactly half the 1280 x 720 device size each way, so the aspect ratio stays the same. It is
    // an assertion because the checks below need the file.
    ASSERT_TRUE(ScreenshotWriter::Capture(*engine, 640, 360, small));

    auto hudShot = Load(small);
    ASSERT_TRUE(hudShot) << IMG_GetError();
    EXPECT_EQ(hudShot->w, 640) << "drawn at the device's size, scaled to the asked one";
    EXPECT_EQ(hudShot->h, 360);
    // Not blank: the city fills the frame with many different colours.
    std::set<uint32_t> colours;
    // Every eighth pixel each way gives 80 x 45 = 3600 samples; a frame of one flat colour would
    // leave a single entry in the set.
    for (int y = 0; y < 360; y += 8)
        for (int x = 0; x < 640; x += 8) {
            Pixel p = PixelAt(hudShot.get(), x, y);
            // Packs the three channels into one number so that equal colours collapse in the set:
            // (11, 16, 38) becomes 0x0B1026.
            colours.insert(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
        }
    EXPECT_GT(colours.size(), 50u);
}
