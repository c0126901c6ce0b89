// One frame of a busy road (world sprites of the game's art, rain, a HUD with labels) drawn by the
// SDL renderer into a software renderer on a 1280 × 720 surface: the cost the headless screenshots
// pay, and an upper bound of the CPU side of the windowed build. The busiest frame of the real play
// scene is measured too, against a bare SDL loop issuing the same draws.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "bench/BusyPlayGame.h"
#include "bench/render/DrawListRecorder.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/RainEffect.h"
#include "platform/world2d/SpriteRenderer.h"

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
        drawer.SetSoftwareTarget(renderer, surface);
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

// The share of pixels (0..1) of `a` and `b` whose colour channels differ by more than one step: the
// renderer's and the bare loop's frames should be the same picture.
double DifferingPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            int ca = static_cast<int>((a[i] >> shift) & 0xffu),
                cb = static_cast<int>((b[i] >> shift) & 0xffu);
            if (std::abs(ca - cb) > 1) {
                ++differ;
                break;
            }
        }
    }
    return static_cast<double>(differ) / static_cast<double>(a.size());
}

std::vector<Uint32> Pixels(SDL_Surface* surface) {
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    std::vector<Uint32> out;
    for (int y = 0; y < surface->h; ++y)
        out.insert(out.end(), p + y * surface->pitch / 4, p + y * surface->pitch / 4 + surface->w);
    return out;
}

double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The busiest frame of the real play scene drawn by the SDL renderer, against a bare loop that
// issues the same draws (captured from that frame) straight to SDL on the same textures: what the
// renderer adds to SDL's own cost, by its own work (collecting, sorting, placing, tinting) and by the
// calls it chooses. Both draw the same still frame (the rain does not move) into the same software
// renderer, alternately in each iteration; the iteration time is the renderer's. `differ` is the
// share of pixels the two pictures disagree on (texture rectangles rounded to whole texels).
void BM_RenderPlayFrame(benchmark::State& state) {
    BusyPlayGame game(NIGHTPAW_ASSETS, kWidth, kHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlRenderer drawer;
    drawer.LoadAssets(NIGHTPAW_RENDER_ASSETS);
    // Rasterise the sprites and labels outside the timing; later frames must not rasterise again.
    drawer.Render(renderer, kWidth, kHeight, 0);
    drawer.Render(renderer, kWidth, kHeight, 0);
    int rasters = drawer.sprites().rasterCount(), labels = drawer.texts().renderCount();

    DrawListRecorder::Start();
    drawer.Render(renderer, kWidth, kHeight, 0);
    std::vector<DrawListRecorder::Draw> draws = DrawListRecorder::Stop();
    DrawListRecorder::Counts counts = DrawListRecorder::counts();
    if (counts.unsupported > 0)
        state.SkipWithError("the frame used draw calls the recorder does not capture");

    SDL_Color clear{static_cast<Uint8>(std::lround(SdlRenderer::kClearColor.r * 255.0f)),
                    static_cast<Uint8>(std::lround(SdlRenderer::kClearColor.g * 255.0f)),
                    static_cast<Uint8>(std::lround(SdlRenderer::kClearColor.b * 255.0f)), 255};
    auto bare = [&](bool quadsAsGeometry) {
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        DrawListRecorder::Replay(renderer, draws, quadsAsGeometry);
        SDL_RenderPresent(renderer);
    };
    using Ms = std::chrono::duration<double, std::milli>;
    std::vector<double> renderMs, bareMs, bareGeometryMs;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        drawer.Render(renderer, kWidth, kHeight, 0);
        SDL_RenderPresent(renderer);
        auto t1 = std::chrono::steady_clock::now();
        bare(false);
        auto t2 = std::chrono::steady_clock::now();
        // The bare loop again with the UI's quads as geometry, as the renderer sends them: the
        // share of the difference that is SDL's geometry path rather than the renderer's own work.
        bare(true);
        auto t3 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        renderMs.push_back(Ms(t1 - t0).count());
        bareMs.push_back(Ms(t2 - t1).count());
        bareGeometryMs.push_back(Ms(t3 - t2).count());
    }
    if (drawer.sprites().rasterCount() != rasters || drawer.texts().renderCount() != labels)
        state.SkipWithError("sprites or labels rasterised in steady frames");

    // The same picture from both: NIGHTPAW_RENDER_DUMP=prefix also saves them as prefix_*.bmp.
    const char* dump = std::getenv("NIGHTPAW_RENDER_DUMP");
    drawer.Render(renderer, kWidth, kHeight, 0);
    SDL_RenderPresent(renderer);
    std::vector<Uint32> rendered = Pixels(surface);
    if (dump) SDL_SaveBMP(surface, (std::string(dump) + "_renderer.bmp").c_str());
    bare(false);
    if (dump) SDL_SaveBMP(surface, (std::string(dump) + "_bare.bmp").c_str());
    state.counters["differ"] = DifferingPixels(rendered, Pixels(surface));
    double renderer_ms = Median(renderMs), bare_ms = Median(bareMs);
    state.counters["renderer_ms"] = renderer_ms;
    state.counters["bare_ms"] = bare_ms;
    state.counters["bare_geometry_ms"] = Median(bareGeometryMs);
    state.counters["ratio"] = bare_ms > 0 ? renderer_ms / bare_ms : 0;
    state.counters["draws"] = static_cast<double>(draws.size());
    state.counters["rotated"] = counts.rotated;
    state.counters["quads"] = counts.fromQuads;
    state.counters["geometry"] = counts.geometry;
    state.counters["fills"] = counts.fills;
    drawer.ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderPlayFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// What a frame's draws cost a GPU driver: a texture change each time a draw uses another texture
// than the one before, and a batch for each run of draws that share texture and blend mode (SDL
// merges such a run into one driver call where its renderer batches).
struct DrawRuns {
    int textureChanges = 0;
    int batches = 0;
};

DrawRuns RunsOf(const std::vector<DrawListRecorder::Draw>& draws) {
    DrawRuns runs;
    const DrawListRecorder::Draw* last = nullptr;
    for (const DrawListRecorder::Draw& d : draws) {
        SDL_BlendMode blend = d.blend, lastBlend = last ? last->blend : SDL_BLENDMODE_INVALID;
        bool textured = d.kind != DrawListRecorder::Draw::Kind::Fill && d.texture;
        bool lastTextured = last && last->kind != DrawListRecorder::Draw::Kind::Fill && last->texture;
        if (textured && (!lastTextured || last->texture != d.texture)) ++runs.textureChanges;
        if (!last || textured != lastTextured || (textured && last->texture != d.texture) ||
            blend != lastBlend)
            ++runs.batches;
        last = &d;
    }
    return runs;
}

// The busiest frame of the real play scene drawn by the SDL renderer into `renderer` (1280 × 720),
// each iteration one whole frame: clearing, drawing and presenting, finished by reading back a pixel
// so that a renderer that queues its work (OpenGL) has done it. With `surface`, the software
// renderer's own surface, the frames are blended by the renderer's own blender as the headless
// screenshots are (the draws counted are SDL's, before that), its bands of rows shared among
// `hands` threads (0: as many as the renderer takes on this machine; counter BandHands). The time
// is the wall time of a frame (the benchmark's real time), the threads' work included.
void MeasureBusiestFrame(benchmark::State& state, SDL_Renderer* renderer, SDL_Surface* surface = nullptr,
                         int hands = 0) {
    BusyPlayGame game(NIGHTPAW_ASSETS, kWidth, kHeight);
    SdlRenderer drawer;
    drawer.LoadAssets(NIGHTPAW_RENDER_ASSETS);
    drawer.SetBandHands(hands);
    // Rasterise the sprites and labels outside the timing.
    drawer.Render(renderer, kWidth, kHeight, 0);
    drawer.Render(renderer, kWidth, kHeight, 0);
    DrawListRecorder::Start();
    drawer.Render(renderer, kWidth, kHeight, 0);
    DrawRuns runs = RunsOf(DrawListRecorder::Stop());
    SDL_RenderPresent(renderer);
    if (surface) {
        drawer.SetSoftwareTarget(renderer, surface);
        drawer.Render(renderer, kWidth, kHeight, 0);
    }
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        drawer.Render(renderer, kWidth, kHeight, 1.0f / 60.0f);
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(renderer);
    }
    benchmark::DoNotOptimize(pixel);
    state.counters["DrawBatches"] = runs.batches;
    state.counters["TextureChanges"] = runs.textureChanges;
    state.counters["drawn"] = drawer.stats().sprites + drawer.stats().rainDrops + drawer.stats().graphics;
    state.counters["OwnPixels"] = static_cast<double>(drawer.stats().ownPixels);
    if (surface) state.counters["BandHands"] = drawer.stats().bandHands;
    drawer.ReleaseTextures();
}

void MeasureBusiestSoftware(benchmark::State& state, int hands) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    MeasureBusiestFrame(state, renderer, surface, hands);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
void BM_RenderBusiestSoftware(benchmark::State& state) {
    MeasureBusiestSoftware(state, 0);
}
BENCHMARK(BM_RenderBusiestSoftware)->Unit(benchmark::kMillisecond);
// The same on one thread: what a single-core phone pays, and the work the threads share.
void BM_RenderBusiestSoftwareOneThread(benchmark::State& state) {
    MeasureBusiestSoftware(state, 1);
}
BENCHMARK(BM_RenderBusiestSoftwareOneThread)->Unit(benchmark::kMillisecond);

// The same frame in SDL's OpenGL renderer: on this machine Mesa's software rasteriser, in a window of
// the X server (run under xvfb-run); skipped where there is no display or no OpenGL.
void BM_RenderBusiestOpenGL(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(
            (std::string("no display for OpenGL (run under xvfb-run): ") + SDL_GetError()).c_str());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    if (!renderer || std::string(info.name) != "opengl") {
        state.SkipWithError((std::string("no OpenGL renderer: ") + SDL_GetError()).c_str());
    } else {
        state.SetLabel(reinterpret_cast<const char*>(info.name));
        MeasureBusiestFrame(state, renderer);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderBusiestOpenGL)->Unit(benchmark::kMillisecond);
}  // namespace
