#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backends/sdl/SdlBackend.h"

class Engine;
class HttpClient;
class ProfileDevice;
class SdlImageServices;

/// What the SDL backend's module (nightpaw-sdl.so, beside the executable) offers the game: the
/// windowed frame loop, screenshots, the image services, the clipboard and the link opener. The
/// executable reaches it through one table of functions, so that only a run that opens a window,
/// writes a screenshot or decodes an image loads SDL and its libraries. Both sides are built from
/// the same sources in one build: `version` only catches a module left over from another build.
struct SdlModule {
    static constexpr int kVersion = 1;
    static constexpr const char* kFile = "nightpaw-sdl.so";
    static constexpr const char* kEntry = "nightpaw_sdl_module";

    int version = kVersion;
    bool (*displayAvailable)() = nullptr;  // SdlBackend::DisplayAvailable
    int64_t (*run)(Engine&, ProfileDevice&, const SdlBackend::Settings&) = nullptr;  // SdlBackend::Run
    bool (*capture)(Engine&, int, int, const std::string&) = nullptr;  // ScreenshotWriter::Capture
    void (*shutdownScreenshots)() = nullptr;                           // ScreenshotWriter::Shutdown
    /// A new SdlMediaServices (installed while it lives) with `http` as the download client.
    SdlImageServices* (*newMediaServices)(bool deviceCameras, HttpClient* http) = nullptr;
    bool (*setClipboard)(const std::string&) = nullptr;  // SdlClipboard::SetText
    bool (*openUrl)(const std::string&) = nullptr;       // SdlUrlOpener::Open
};

/// The module's one exported symbol (its name is SdlModule::kEntry).
extern "C" const SdlModule* nightpaw_sdl_module();
