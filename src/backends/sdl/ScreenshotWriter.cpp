/*
 * Draws the scene into a PNG by one of two paths. Capture renders it anew with a software renderer
 * onto a surface in memory, scaling the result when the device's screen and the asked size differ.
 * SaveRenderer instead copies the pixels out of a renderer that has already drawn. Capture's
 * renderer, surface and loaded assets live in one shared state that is made on first use and lasts
 * until Shutdown.
 */
#include "backends/sdl/ScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "backends/sdl/SdlRenderer.h"
#include "platform/Assets.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;

// The offscreen target and the drawer that paints on it. Assets are loaded once per object, while
// the surface and renderer are replaced whenever the drawn size changes.
struct Offscreen {
    SdlRenderer drawer;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool assetsLoaded = false;

    ~Offscreen() { Free(); }
    // The order matters: the drawer's textures belong to the renderer, and the renderer draws into
    // the surface, so each goes before what it depends on. Clearing the pointers makes a second
    // call harmless, as when the destructor follows.
    void Free() {
        drawer.ReleaseTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    bool Ensure(int w, int h) {
        if (surface && surface->w == w && surface->h == h) return true;
        Free();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) drawer.SetSoftwareTarget(renderer, surface);
        return renderer != nullptr;
    }
};

// A function-local static, so nothing is built until a first capture asks for it.
std::unique_ptr<Offscreen>& State() {
    static std::unique_ptr<Offscreen> state;
    return state;
}

bool WritePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("SCREENSHOT: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}
}  // namespace

bool ScreenshotWriter::Capture(Engine& /*engine*/, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        Log::Error("SCREENSHOT: size " + std::to_string(width) + "x" + std::to_string(height) + " for '" +
                   path + "' is empty");
        return false;
    }
    auto& state = State();
    if (!state) state = std::make_unique<Offscreen>();
    if (!state->assetsLoaded) {
        // SDL reads this hint when a texture is created, so it is set before the drawer can make
        // one; "1" is linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        state->drawer.LoadAssets(Assets::Root());
        state->assetsLoaded = true;
    }
    int drawW = width, drawH = height;
    // A device without a screen size leaves the asked size in force. With a device of 1280 × 720
    // and 640 × 360 asked for, the frame is drawn at 1280 × 720 and halved below.
    if (Device::Current().ScreenWidth() > 0 && Device::Current().ScreenHeight() > 0) {
        drawW = Device::Current().ScreenWidth();
        drawH = Device::Current().ScreenHeight();
    }
    if (!state->Ensure(drawW, drawH)) {
        Log::Error(std::string("SCREENSHOT: cannot make an offscreen renderer: ") + SDL_GetError());
        return false;
    }
    state->drawer.Render(state->renderer, drawW, drawH, kFrameTime);
    // Drawing commands may still be queued; presenting carries them out, so the surface holds the
    // finished frame before it is read.
    SDL_RenderPresent(state->renderer);
    if (drawW == width && drawH == height) return WritePng(state->surface, path);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Null rectangles map the whole frame onto the whole target, so another aspect ratio stretches
    // the picture. The chain stops at the first failure, and the surface is freed either way.
    bool ok =
        scaled && SDL_BlitScaled(state->surface, nullptr, scaled, nullptr) == 0 && WritePng(scaled, path);
    if (scaled) SDL_FreeSurface(scaled);
    return ok;
}

bool ScreenshotWriter::SaveRenderer(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("SCREENSHOT: no renderer output: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // SDL converts to the format named here, which must match the surface's own; the pitch tells
    // it where each row starts.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) Log::Error(std::string("SCREENSHOT: cannot read the frame back: ") + SDL_GetError());
    ok = ok && WritePng(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

void ScreenshotWriter::Shutdown() {
    State().reset();
}
