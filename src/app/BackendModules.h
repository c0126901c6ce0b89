#pragma once

#include <memory>
#include <string>

struct SdlModule;
class HttpClient;
class VideoDecoder;

/// The game's three run-time modules, each loaded by the first run phase that needs it (see
/// ModuleLoader): the SDL backend (nightpaw-sdl.so), the video decoder (nightpaw-video.so) and
/// image downloads (nightpaw-http.so). A run that needs none of them loads none of their libraries.
class BackendModules {
public:
    /// The SDL backend's table, or nullptr with `error` saying why.
    static const SdlModule* Sdl(std::string* error);
    /// A new video decoder (see LibavVideoDecoder), or nullptr when the module cannot be loaded:
    /// the first such failure is logged, and the game goes on without videos.
    static std::unique_ptr<VideoDecoder> NewVideoDecoder(bool decodePixels);
    /// A new curl client, or nullptr with `error` saying why.
    static std::unique_ptr<HttpClient> NewHttpClient(std::string* error);
};
