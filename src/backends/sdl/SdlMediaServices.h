#pragma once

#include "backends/sdl/CurlHttpClient.h"
#include "backends/sdl/SdlImageServices.h"
#include "backends/sdl/V4l2CameraCapture.h"

/// Installs the image utilities' platform services for a desktop run: those of every SDL build,
/// curl downloads, and the cameras (the machine's through V4L2 for a windowed run; none for a
/// headless one, which stays the same on every machine). Uninstalls them when it goes away.
class SdlMediaServices : public SdlImageServices {
public:
    explicit SdlMediaServices(bool deviceCameras);
    ~SdlMediaServices() override;

    CurlHttpClient http;
    V4l2CameraCapture deviceCameras;
};
