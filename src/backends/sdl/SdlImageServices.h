#pragma once

#include "backends/local/LocalCameraCapture.h"
#include "backends/sdl/SdlImageDecoder.h"
#include "backends/sdl/SdlScreenReader.h"
#include "backends/sdl/SdlTextureScaler.h"

struct SDL_Renderer;

/// The image utilities' platform services every SDL build has: SDL_image decoding, the renderer's
/// scaled copy and screen read-back, and no camera and no HTTP client until a build that has them
/// installs its own. Uninstalls them when it goes away.
class SdlImageServices {
public:
    SdlImageServices();
    virtual ~SdlImageServices();
    SdlImageServices(const SdlImageServices&) = delete;
    SdlImageServices& operator=(const SdlImageServices&) = delete;

    /// The renderer that just drew a frame (nullptr when it goes away): screen reads come from it.
    static void FrameDrawn(SDL_Renderer* renderer);

    SdlImageDecoder decoder;
    SdlTextureScaler scaler;
    SdlScreenReader screen;
    LocalCameraCapture noCamera;  // no cameras

private:
    static inline SdlImageServices* installed_ = nullptr;
};
