// The entry of the SDL backend's module: the table of what the executable calls in it.

#include "backends/sdl/SdlModule.h"

#include "backends/sdl/ScreenshotWriter.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sdl/SdlMediaServices.h"
#include "backends/sdl/SdlUrlOpener.h"

namespace {
SdlImageServices* NewMediaServices(bool deviceCameras, HttpClient* http) {
    return new SdlMediaServices(deviceCameras, http);
}

const SdlModule kModule = [] {
    SdlModule m;
    m.displayAvailable = &SdlBackend::DisplayAvailable;
    m.run = &SdlBackend::Run;
    m.capture = &ScreenshotWriter::Capture;
    m.shutdownScreenshots = &ScreenshotWriter::Shutdown;
    m.newMediaServices = &NewMediaServices;
    m.setClipboard = &SdlClipboard::SetText;
    m.openUrl = &SdlUrlOpener::Open;
    return m;
}();
}  // namespace

extern "C" const SdlModule* nightpaw_sdl_module() {
    return &kModule;
}
