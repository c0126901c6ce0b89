// One frame of a busy road (world sprites of the game's art, rain, a HUD with labels) drawn by the
// SDL renderer into a software renderer on a 1280 × 720 surface: the cost the headless screenshots
// pay, and an upper bound of the CPU side of the windowed build.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RainEffect.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kArt[] = {"world/bonus_money",   "world/crate", "world/drone0", "world/antenna",
                                "world/bonus_crystal", "world/mine0", "world/vent",   "world/cat0_run0"};

void BuildRoad(int sprites) {
    SceneObject::Create("Main Camera")->AddScript<Camera>();
    for (int i = 0; i < sprites; ++i) {
        SceneObject* o = SceneObject::Create("Thing");
        // Spread over twice the screen's width, so about half are culled as on a real road.
        o->SetLocalPosition({-17.0f + 34.0f * static_cast<float>(i) / static_cast<float>(sprites),
                             -4.0f + static_cast<float>(i % 9), 0});
        auto* s = o->AddScript<SpriteRenderer>();
        s->sprite = kArt[i % 8];
        s->size = {0.8f, 0.8f};
        s->sortingOrder = 300 - 6 * (i % 9);
    }
    SceneObject::Create("Rain")->AddScript<RainEffect>()->SetIntensity(1);
    SceneObject* canvas = SceneObject::Create("HUD");
    canvas->AddScript<Canvas>();
    for (int i = 0; i < 12; ++i) {
        SceneObject* o = SceneObject::Create("Icon", canvas);
        auto* rt = o->AddScript<RectTransform>();
        rt->sizeDelta = {120, 120};
        o->SetLocalPosition({-1100.0f + 200.0f * static_cast<float>(i), 600, 0});
        o->AddScript<Image>()->sprite = i % 2 ? "ui/icon_coin" : "ui/icon_crystal";
        SceneObject* l = SceneObject::Create("Label", canvas);
        l->AddScript<RectTransform>()->sizeDelta = {180, 80};
        l->SetLocalPosition({-1100.0f + 200.0f * static_cast<float>(i), 480, 0});
        l->AddScript<Text>()->text = std::to_string(100 * i);
    }
}

void BM_RenderBusyFrame(benchmark::State& state) {
    MemoryStore store;
    ProfileDevice device;
    device.SetScreenSize(kWidth, kHeight);
    PreferenceStore::SetCurrent(&store);
    Device::SetCurrent(&device);
    {
        Engine engine;
        BuildRoad(static_cast<int>(state.range(0)));
        engine.Step(1.0f / 60.0f);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SdlRenderer drawer;
        drawer.LoadAssets(NIGHTPAW_RENDER_ASSETS);
        drawer.Render(renderer, kWidth, kHeight, 1.0f / 60.0f);  // rasterise outside the timing
        int rasters = drawer.sprites().rasterCount();
        for (auto _ : state) {
            drawer.Render(renderer, kWidth, kHeight, 1.0f / 60.0f);
            SDL_RenderPresent(renderer);
        }
        if (drawer.sprites().rasterCount() != rasters)
            state.SkipWithError("sprites rasterised in steady frames");
        state.counters["drawn"] = drawer.stats().sprites + drawer.stats().rainDrops + drawer.stats().graphics;
        drawer.ReleaseTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    PreferenceStore::SetCurrent(nullptr);
    Device::SetCurrent(nullptr);
}
BENCHMARK(BM_RenderBusyFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
}  // namespace
