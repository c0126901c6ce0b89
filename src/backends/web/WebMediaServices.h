#pragma once

#include "backends/local/LocalCameraCapture.h"
#include "backends/sdl/SdlImageDecoder.h"
#include "backends/sdl/SdlScreenReader.h"
#include "backends/sdl/SdlTextureScaler.h"

struct SDL_Renderer;

/// The image utilities' platform services in the browser: SDL_image decoding, the renderer's
/// scaled copy and screen read-back, and no camera. There is no HTTP client: a page may only
/// fetch what its server allows, so image downloads report that none is installed, as the game
/// already handles. Uninstalls them when it goes away.
class WebMediaServices {
public:
    WebMediaServices();
    ~WebMediaServices();
    WebMediaServices(const WebMediaServices&) = delete;
    WebMediaServices& operator=(const WebMediaServices&) = delete;

    /// The renderer that just drew a frame (nullptr when it goes away): screen reads come from it.
    static void FrameDrawn(SDL_Renderer* renderer);

    SdlImageDecoder decoder;
    SdlTextureScaler scaler;
    SdlScreenReader screen;
    LocalCameraCapture noCamera;

private:
    static inline WebMediaServices* installed_ = nullptr;
};
