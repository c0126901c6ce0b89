#pragma once

#include "backends/sdl/SdlImageServices.h"
#include "backends/sdl/V4l2CameraCapture.h"

class HttpClient;

/// Installs the image utilities' platform services for a desktop run: those of every SDL build,
/// the given HTTP client for downloads, and the cameras (the machine's through V4L2 for a windowed
/// run; none for a headless one, which stays the same on every machine). Uninstalls them when it
/// goes away.
class SdlMediaServices : public SdlImageServices {
public:
    SdlMediaServices(bool deviceCameras, HttpClient* http);
    ~SdlMediaServices() override;

    V4l2CameraCapture deviceCameras;

private:
    HttpClient* http_;
};
