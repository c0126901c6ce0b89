#include "backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "backends/sdl/PictureCache.h"
#include "backends/sdl/ScreenshotWriter.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlMediaServices.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlUrlOpener.h"
#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "engine/input/UiInputModule.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/port/AudioOutput.h"

bool SdlBackend::DisplayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

namespace {
/// The app goes to the background (a phone's home key, a call), the system is about to end it, or
/// the desktop window is minimised: the player may not come back, and a phone may kill a
/// background app without a word. The game goes on (it never pauses by itself), but the store
/// is flushed: the writer's batch waited for, the rest written, the journal checkpointed.
bool LeavesTheScreen(const SDL_Event& e) {
    return e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// Owns what SDL_Init made, so every way out of Run tears it down.
struct SdlSession {
    bool started = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

/// Whether this machine may have a graphics device for a hardware OpenGL driver. On a Linux
/// desktop without one (a server, a container, a virtual machine without a virtual GPU: no DRM
/// device node, no NVIDIA one) OpenGL can only be Mesa's software rasteriser, and SDL's software
/// renderer is both quicker to start (no OpenGL library, context or shaders: ~130 ms less to the
/// first frame) and to draw. Phones (OpenGL ES) and every other system keep the accelerated
/// renderer first.
bool GraphicsDeviceLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && *forced && std::strcmp(forced, "0") != 0)
        return false;
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

/// Whether the window draws with SDL's software renderer: when the machine has no graphics
/// device, or SDL_RENDER_DRIVER (SDL's own hint: "opengl", "software", ...) asks for it.
bool SoftwareRendererChosen() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return SDL_strcasecmp(asked, "software") == 0;
    return !GraphicsDeviceLikely();
}

/// Opens the window and its renderer (`software`, or accelerated, drawing in software when no
/// accelerated renderer is offered); false with one log line when SDL cannot.
bool OpenWindow(SdlSession& sdl, const SdlBackend::Settings& settings, bool software) {
    // SDL would present a software renderer's frames through a hidden OpenGL renderer of its own
    // (a "texture framebuffer"), paying the whole OpenGL start again: its frames go to the window
    // directly instead (MIT-SHM on X11). An SDL_FRAMEBUFFER_ACCELERATION in the environment wins.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, settings.width), std::max(1, settings.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        Log::Error(std::string("SDL: cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, flags);
        if (!sdl.renderer)
            Log::Info(std::string("SDL: no accelerated renderer (") + SDL_GetError() +
                      "); drawing in software");
    }
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        Log::Error(std::string("SDL: cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

/// The session's audio output, opened once the first frame is on the window: its libraries load on
/// a thread while the first frame is drawn, and the device and the clips (5-20 ms, a sound server's
/// connection more) open after it was presented, which the first screen need not wait for. The
/// music the first scene started moves over to it then (AudioOutput::SetCurrent), from the start
/// of its clip, before anything could have been heard; only an effect of the first frame (before
/// any input could reach the game) would be silent. Disconnected on every way out of the session.
class AudioConnection {
public:
    explicit AudioConnection(const SdlBackend::Settings& settings) : settings_(settings) {
        if (!settings_.audio || !settings_.loadAudio) return;
        try {
            loading_ = std::async(std::launch::async, settings_.loadAudio);
        } catch (const std::system_error&) {
            // No thread: openAudio loads it.
        }
    }
    ~AudioConnection() {
        if (loading_.valid()) loading_.wait();
        if (output_) AudioOutput::SetCurrent(nullptr);
    }
    AudioConnection(const AudioConnection&) = delete;
    AudioConnection& operator=(const AudioConnection&) = delete;

    /// Opens the output (once) and makes it current.
    void Connect() {
        if (loading_.valid()) loading_.get();
        if (connected_ || !settings_.audio || !settings_.openAudio) return;
        connected_ = true;
        output_ = settings_.openAudio();
        if (output_) AudioOutput::SetCurrent(output_.get());
    }

private:
    const SdlBackend::Settings& settings_;
    std::future<void> loading_;
    std::unique_ptr<AudioOutput> output_;
    bool connected_ = false;
};
}  // namespace

int64_t SdlBackend::Run(Engine& engine, ProfileDevice& device, const Settings& settings) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering of scaled sprites
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A touch is a finger; the mouse events SDL makes of it are ignored anyway, and the mouse must
    // not become a second finger on touch-enabled desktops.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlRenderer drawer;
    drawer.LoadAssets(Assets::Root());
    // The full-screen pictures of the first screens are the slowest of their first frames (the
    // menu's backdrop, the road's layers: 50-250 ms each): they are made on threads of their own
    // while SDL's video starts and the window and its renderer open (at the asked size; a window
    // that opens at another drawable size rasterises them at its first frame, as before), read
    // back from the player's cache when an earlier start kept them there.
    // For the software renderer they are converted there to the format it blends fastest on a
    // window of the usual 24-bit visual, and their texels kept for its own blending (what
    // SdlRenderer asks for then; another format is converted at the first draw).
    const bool software = SoftwareRendererChosen();
    if (settings.keepPictures) drawer.sprites().SetPictureCache(PictureCache::DefaultFolder());
    // The icons of the run's and the menu's first screens follow, on one thread (those the menu
    // draws larger, pulsing, are rasterised at their first draw).
    drawer.sprites().RasteriseAhead(
        {"ui/menu_bg", "world/bg_far", "world/bg_mid", "world/bg_near", "world/bg_moon", "ui/icon_coin",
         "ui/icon_crystal", "ui/bar_frame", "ui/bar_fill", "ui/button_round", "ui/icon_autofire",
         "ui/icon_pause", "ui/icon_crown", "ui/icon_cup", "ui/icon_star", "ui/badge", "ui/icon_shop",
         "ui/icon_story", "ui/icon_settings"},
        settings.height, software ? SDL_PIXELFORMAT_ARGB8888 : 0, software);
    SdlSession sdl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError());
        return -1;
    }
    sdl.started = true;
    SdlUrlOpener::LaunchWithout(settings.launchedWithout);
    if (!OpenWindow(sdl, settings, software)) return -1;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.renderer, &info);
    // Without vsync (software drawing, offscreen driver) the loop waits out the device's target
    // frame rate itself, so it does not spin a core at thousands of frames a second.
    const bool pacedByVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    AudioConnection connected(settings);
    SdlInput input;
    UiInputModule* module = UiInputModule::Current();
    if (!module) Log::Error("SDL: no UiInputModule installed; touches and keys go nowhere");
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
        if (w > 0 && h > 0) device.SetScreenSize(w, h);
    }
    if (settings.onReady) settings.onReady();

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int64_t frame = 0;
    bool quit = false;
    while (!quit) {
        ++frame;
        if (settings.beforeFrame) settings.beforeFrame(frame, sdl.window);

        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit = true;
                continue;
            }
            if (LeavesTheScreen(e) && PreferenceStore::HasCurrent()) PreferenceStore::Current().Flush();
            if (module) input.Handle(e, *module, {float(w), float(h)}, {float(ww), float(wh)});
        }
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
        device.SetScreenSize(w, h);

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = settings.fixedFrameTime > 0
                       ? settings.fixedFrameTime
                       : static_cast<float>(now - last) / static_cast<float>(frequency);
        last = now;
        dt = std::clamp(dt, 0.0f, kMaxFrameTime);
        engine.Step(dt);
        device.Advance(dt);

        drawer.Render(sdl.renderer, w, h, dt);
        SdlMediaServices::FrameDrawn(sdl.renderer);
        for (const auto& [at, path] : settings.screenshots)
            if (at == frame && !ScreenshotWriter::SaveRenderer(sdl.renderer, path) &&
                settings.screenshotFailed)
                *settings.screenshotFailed = true;
        if (settings.afterFrame) settings.afterFrame(frame);
        SDL_RenderPresent(sdl.renderer);
        // The start-up benchmark times the process to this line: the first screen is on the window.
        if (frame == 1) {
            Log::Info(std::string("SDL: first frame presented (") + (info.name ? info.name : "unknown") +
                      " renderer, " + std::to_string(w) + " x " + std::to_string(h) + ")");
            connected.Connect();
        }
        if (!pacedByVsync && settings.fixedFrameTime <= 0 && device.TargetFrameRate() > 0) {
            Uint64 frameTicks = frequency / static_cast<Uint64>(device.TargetFrameRate());
            Uint64 spent = SDL_GetPerformanceCounter() - now;
            if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / frequency));
        }

        if (device.QuitRequested()) quit = true;
        if (settings.maxFrames > 0 && frame >= settings.maxFrames) quit = true;
    }
    SdlMediaServices::FrameDrawn(nullptr);
    drawer.ReleaseTextures();
    return frame;
}
