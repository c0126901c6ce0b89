#pragma once

#include "backends/local/LocalCameraCapture.h"
#include "backends/sdl/CurlHttpClient.h"
#include "backends/sdl/SdlImageDecoder.h"
#include "backends/sdl/SdlScreenReader.h"
#include "backends/sdl/SdlTextureScaler.h"
#include "backends/sdl/V4l2CameraCapture.h"

struct SDL_Renderer;

/// Installs the image utilities' platform services for a run: SDL_image decoding, the renderer's
/// scaled copy and screen read-back, curl downloads, and the cameras (the machine's through V4L2
/// for a windowed run; none for a headless one, which stays the same on every machine).
/// Uninstalls them when it goes away.
class SdlMediaServices {
public:
    explicit SdlMediaServices(bool deviceCameras);
    ~SdlMediaServices();
    SdlMediaServices(const SdlMediaServices&) = delete;
    SdlMediaServices& operator=(const SdlMediaServices&) = delete;

    /// The renderer that just drew a frame (nullptr when it goes away): screen reads come from it.
    static void FrameDrawn(SDL_Renderer* renderer);

    SdlImageDecoder decoder;
    SdlTextureScaler scaler;
    SdlScreenReader screen;
    CurlHttpClient http;
    V4l2CameraCapture deviceCameras;
    LocalCameraCapture noCamera;  // no cameras

private:
    static inline SdlMediaServices* installed_ = nullptr;
};
