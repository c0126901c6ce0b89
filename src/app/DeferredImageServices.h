#pragma once

#include <memory>

#include "backends/local/LocalCameraCapture.h"
#include "platform/port/ImageDecoder.h"
#include "platform/port/ScreenReader.h"
#include "platform/port/TextureScaler.h"

class HttpClient;
class SdlImageServices;

/// The image services of a run that has not loaded SDL (a headless run without screenshots):
/// installed like the SDL ones, with no camera and the given HTTP client. The first decode, scaled
/// copy or screen read loads the SDL module, whose own services then take over (installed in
/// place of these) and serve that call and every later one. Without the module every call fails
/// with one logged line that says why.
class DeferredImageServices : public ImageDecoder, public TextureScaler, public ScreenReader {
public:
    explicit DeferredImageServices(HttpClient* http);
    ~DeferredImageServices() override;
    DeferredImageServices(const DeferredImageServices&) = delete;
    DeferredImageServices& operator=(const DeferredImageServices&) = delete;

    std::shared_ptr<RuntimeTexture> Decode(const std::vector<uint8_t>& bytes,
                                           RuntimeTexture::Format format) override;
    std::shared_ptr<RuntimeTexture> ScaledCopy(const RuntimeTexture& source, int width, int height) override;
    bool ReadPixels(Rect area, RuntimeTexture& into) override;

private:
    /// Loads the module and installs its services; false (logged once) when it cannot.
    bool Load();

    HttpClient* http_;
    LocalCameraCapture noCamera_;
    bool tried_ = false;
    std::unique_ptr<SdlImageServices> loaded_;
};
