/*
 * Construction makes this object's members the current platform services and clears the HTTP
 * client; destruction withdraws them.
 */
#include "backends/sdl/SdlImageServices.h"

#include "platform/port/HttpClient.h"

SdlImageServices::SdlImageServices() {
    ImageDecoder::SetCurrent(&decoder);
    TextureScaler::SetCurrent(&scaler);
    ScreenReader::SetCurrent(&screen);
    HttpClient::SetCurrent(nullptr);
    CameraCapture::SetCurrent(&noCamera);
    installed_ = this;
}

SdlImageServices::~SdlImageServices() {
    if (installed_ == this) installed_ = nullptr;
    // Each service is cleared only if it is still this object's own, so one installed later by
    // other code stays current.
    if (ImageDecoder::Current() == &decoder) ImageDecoder::SetCurrent(nullptr);
    if (TextureScaler::Current() == &scaler) TextureScaler::SetCurrent(nullptr);
    if (ScreenReader::Current() == &screen) ScreenReader::SetCurrent(nullptr);
    if (CameraCapture::Current() == &noCamera) CameraCapture::SetCurrent(nullptr);
}

void SdlImageServices::FrameDrawn(SDL_Renderer* renderer) {
    if (installed_) installed_->screen.SetRenderer(renderer);
}
