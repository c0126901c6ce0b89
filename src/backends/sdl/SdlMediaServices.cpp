#include "backends/sdl/SdlMediaServices.h"

SdlMediaServices::SdlMediaServices(bool useDeviceCameras) {
    ImageDecoder::SetCurrent(&decoder);
    TextureScaler::SetCurrent(&scaler);
    ScreenReader::SetCurrent(&screen);
    HttpClient::SetCurrent(&http);
    CameraCapture::SetCurrent(useDeviceCameras ? static_cast<CameraCapture*>(&deviceCameras) : &noCamera);
    installed_ = this;
}

SdlMediaServices::~SdlMediaServices() {
    if (installed_ == this) installed_ = nullptr;
    if (ImageDecoder::Current() == &decoder) ImageDecoder::SetCurrent(nullptr);
    if (TextureScaler::Current() == &scaler) TextureScaler::SetCurrent(nullptr);
    if (ScreenReader::Current() == &screen) ScreenReader::SetCurrent(nullptr);
    if (HttpClient::Current() == &http) HttpClient::SetCurrent(nullptr);
    if (CameraCapture::Current() == &deviceCameras || CameraCapture::Current() == &noCamera)
        CameraCapture::SetCurrent(nullptr);
}

void SdlMediaServices::FrameDrawn(SDL_Renderer* renderer) {
    if (installed_) installed_->screen.SetRenderer(renderer);
}
