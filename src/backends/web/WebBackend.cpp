#include "backends/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/web/WebMediaServices.h"
#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/Log.h"

// The page's side (see tools/web/pre.js): the store folder's write-back, the first frame's mark
// and the published state.
EM_JS(void, nightpaw_js_sync_store, (), {
    if (Module.nightpawSyncStore) Module.nightpawSyncStore();
});
EM_JS(void, nightpaw_js_first_frame, (), {
    if (Module.nightpawFirstFrame) Module.nightpawFirstFrame();
});
EM_JS(void, nightpaw_js_publish, (const char* json), { Module.nightpawState = UTF8ToString(json); });
EM_JS(void, nightpaw_js_audio_started, (int open), { Module.nightpawAudio = open ? "open" : "none"; });

// Pulls in the page functions SDL2's emscripten code calls without declaring them (tools/web/library.js).
extern "C" void nightpaw_js_sdl_needs();

namespace {
/// Everything one page's game holds between animation callbacks.
struct Session {
    Engine* engine = nullptr;
    ProfileDevice* device = nullptr;
    WebBackend::Settings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlRenderer drawer;
    SdlAudioOutput audio;
    SdlInput input;
    WebMediaServices media;
    bool audioStarted = false;
    int64_t frame = 0;
    double last = 0;
    long long syncedCommits = -1;

    void Frame();
    void StartAudio();
};

std::unique_ptr<Session> session;

bool IsGesture(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}

void Session::StartAudio() {
    audioStarted = true;
    const bool open = audio.Open(Assets::Root());
    AudioOutput::SetCurrent(&audio);  // the music meant to be playing moves over
    nightpaw_js_audio_started(open ? 1 : 0);
}

void Session::Frame() {
    ++frame;
    if (settings.beforeFrame) settings.beforeFrame(frame);
    UiInputModule* module = UiInputModule::Current();
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!audioStarted && IsGesture(e)) StartAudio();
        if (module) input.Handle(e, *module, {float(w), float(h)}, {float(ww), float(wh)});
    }
    SDL_GetRendererOutputSize(renderer, &w, &h);
    device->SetScreenSize(w, h);

    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - last) / 1000.0);
    last = now;
    dt = std::clamp(dt, 0.0f, WebBackend::kMaxFrameTime);
    engine->Step(dt);
    device->Advance(dt);

    drawer.Render(renderer, w, h, dt);
    WebMediaServices::FrameDrawn(renderer);
    if (settings.afterFrame) settings.afterFrame(frame);
    SDL_RenderPresent(renderer);
    if (frame == 1) nightpaw_js_first_frame();

    if (settings.storeCommits) {
        const long long commits = settings.storeCommits();
        if (commits != syncedCommits) {
            syncedCommits = commits;
            nightpaw_js_sync_store();
        }
    }
    if (device->QuitRequested()) {
        // A page cannot close itself: the game stops stepping and the last frame stays.
        Log::Info("WEB: the game asked to quit; the page stops its frame loop");
        if (settings.flushStore) settings.flushStore();
        nightpaw_js_sync_store();
        emscripten_cancel_main_loop();
    }
}

void StepFrame() {
    if (session) session->Frame();
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void nightpaw_page_hidden() {
    WebBackend::PageHidden();
}

void WebBackend::PageHidden() {
    if (!session) return;
    if (session->settings.flushStore) session->settings.flushStore();
    nightpaw_js_sync_store();
}

void WebBackend::Publish(const std::string& json) {
    nightpaw_js_publish(json.c_str());
}

bool WebBackend::Run(Engine& engine, ProfileDevice& device, Settings settings) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A touch is a finger; the mouse events SDL would make of it must not become a second one.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys go to the game while the canvas is on the page (the page has nothing else to type in).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    nightpaw_js_sdl_needs();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError());
        return false;
    }
    session = std::make_unique<Session>();
    Session& s = *session;
    s.engine = &engine;
    s.device = &device;
    s.settings = std::move(settings);
    // The canvas fills the page (its style sheet says so); the window takes its size and follows
    // it when the page resizes or turns.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    s.window = SDL_CreateWindow("Nightpaw", 0, 0, std::max(64, int(cssW)), std::max(64, int(cssH)),
                                SDL_WINDOW_RESIZABLE);
    if (s.window) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (s.window && !s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        Log::Error(std::string("SDL: cannot open the canvas: ") + SDL_GetError());
        session.reset();
        return false;
    }
    s.drawer.LoadAssets(Assets::Root());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    if (w > 0 && h > 0) device.SetScreenSize(w, h);
    if (s.settings.onReady) s.settings.onReady();
    s.last = emscripten_get_now();
    // 0: the browser's animation callback paces the frames. The loop goes on after this returns
    // (and after main returns): everything it uses lives on the heap, not on the caller's stack.
    emscripten_set_main_loop(StepFrame, 0, 0);
    return true;
}
