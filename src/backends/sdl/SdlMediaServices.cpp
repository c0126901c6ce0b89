#include "backends/sdl/SdlMediaServices.h"

SdlMediaServices::SdlMediaServices(bool useDeviceCameras) {
    HttpClient::SetCurrent(&http);
    if (useDeviceCameras) CameraCapture::SetCurrent(&deviceCameras);
}

SdlMediaServices::~SdlMediaServices() {
    if (HttpClient::Current() == &http) HttpClient::SetCurrent(nullptr);
    if (CameraCapture::Current() == &deviceCameras) CameraCapture::SetCurrent(nullptr);
}
