/*
 * Points the shared service slots at this object's own members for as long as it lives, and passes
 * the screen reader the renderer after each drawn frame.
 */
#include "backends/web/WebMediaServices.h"

#include "platform/port/HttpClient.h"

WebMediaServices::WebMediaServices() {
    ImageDecoder::SetCurrent(&decoder);
    TextureScaler::SetCurrent(&scaler);
    ScreenReader::SetCurrent(&screen);
    HttpClient::SetCurrent(nullptr);
    CameraCapture::SetCurrent(&noCamera);
    installed_ = this;
}

WebMediaServices::~WebMediaServices() {
    // Each slot is cleared only while it still holds this object's member, so a service installed
    // later stays in place.
    if (installed_ == this) installed_ = nullptr;
    if (ImageDecoder::Current() == &decoder) ImageDecoder::SetCurrent(nullptr);
    if (TextureScaler::Current() == &scaler) TextureScaler::SetCurrent(nullptr);
    if (ScreenReader::Current() == &screen) ScreenReader::SetCurrent(nullptr);
    if (CameraCapture::Current() == &noCamera) CameraCapture::SetCurrent(nullptr);
}

void WebMediaServices::FrameDrawn(SDL_Renderer* renderer) {
    if (installed_) installed_->screen.SetRenderer(renderer);
}
