/*
 * The base constructor runs first, clearing the HTTP client and installing the empty camera; this
 * class then overrides those choices while it lives.
 */
#include "backends/sdl/SdlMediaServices.h"

#include "platform/port/HttpClient.h"

SdlMediaServices::SdlMediaServices(bool useDeviceCameras, HttpClient* http) : http_(http) {
    HttpClient::SetCurrent(http_);
    if (useDeviceCameras) CameraCapture::SetCurrent(&deviceCameras);
}

SdlMediaServices::~SdlMediaServices() {
    if (http_ && HttpClient::Current() == http_) HttpClient::SetCurrent(nullptr);
    if (CameraCapture::Current() == &deviceCameras) CameraCapture::SetCurrent(nullptr);
}
