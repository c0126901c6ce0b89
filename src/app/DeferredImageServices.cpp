/*
 * Stands in as the current decoder, scaler and screen reader until one of them is used, then loads
 * the SDL module and forwards the call to whatever that installed. Load is the single gate: it
 * does its work once, and the three service methods look up the current service only after it
 * succeeds.
 */
#include "app/DeferredImageServices.h"

#include <string>

#include "app/BackendModules.h"
#include "backends/sdl/SdlImageServices.h"
#include "backends/sdl/SdlModule.h"
#include "platform/Log.h"
#include "platform/port/CameraCapture.h"
#include "platform/port/HttpClient.h"

DeferredImageServices::DeferredImageServices(HttpClient* http) : http_(http) {
    ImageDecoder::SetCurrent(this);
    TextureScaler::SetCurrent(this);
    ScreenReader::SetCurrent(this);
    HttpClient::SetCurrent(http_);
    CameraCapture::SetCurrent(&noCamera_);
}

DeferredImageServices::~DeferredImageServices() {
    // Has to go first: the checks below then see what is current without the module's services,
    // and clear only pointers that still name this object, its HTTP client or its camera.
    loaded_.reset();  // uninstalls the module's services
    if (ImageDecoder::Current() == this) ImageDecoder::SetCurrent(nullptr);
    if (TextureScaler::Current() == this) TextureScaler::SetCurrent(nullptr);
    if (ScreenReader::Current() == this) ScreenReader::SetCurrent(nullptr);
    if (http_ && HttpClient::Current() == http_) HttpClient::SetCurrent(nullptr);
    if (CameraCapture::Current() == &noCamera_) CameraCapture::SetCurrent(nullptr);
}

bool DeferredImageServices::Load() {
    // Later calls repeat the first outcome, so a failed load is neither retried nor logged again.
    if (tried_) return loaded_ != nullptr;
    tried_ = true;
    std::string error;
    const SdlModule* sdl = BackendModules::Sdl(&error);
    if (!sdl) {
        Log::Error("IMAGE: " + error + "; images cannot be decoded or scaled");
        return false;
    }
    loaded_.reset(sdl->newMediaServices(false, http_));
    return true;
}

// Each call goes to the service installed once the module is loaded (the module's own).
std::shared_ptr<RuntimeTexture> DeferredImageServices::Decode(const std::vector<uint8_t>& bytes,
                                                              RuntimeTexture::Format format) {
    // If the current decoder is still this object, calling it would recurse without end, so that
    // case gives null like a failed load.
    ImageDecoder* real = Load() ? ImageDecoder::Current() : nullptr;
    return real && real != this ? real->Decode(bytes, format) : nullptr;
}

std::shared_ptr<RuntimeTexture> DeferredImageServices::ScaledCopy(const RuntimeTexture& source, int width,
                                                                  int height) {
    TextureScaler* real = Load() ? TextureScaler::Current() : nullptr;
    return real && real != this ? real->ScaledCopy(source, width, height) : nullptr;
}

bool DeferredImageServices::ReadPixels(Rect area, RuntimeTexture& into) {
    ScreenReader* real = Load() ? ScreenReader::Current() : nullptr;
    return real && real != this && real->ReadPixels(area, into);
}
