#pragma once

#include <memory>
#include <string>

struct SdlModule;
class AudioOutput;
class HttpClient;
class VideoDecoder;

/// The game's run-time modules, each loaded by the first run phase that needs it (see
/// ModuleLoader): the SDL backend (nightpaw-sdl.so), its audio output (nightpaw-audio.so), the
/// video decoder (nightpaw-video.so) and image downloads (nightpaw-http.so). A run that needs none of them
/// loads none of their libraries.
class BackendModules {
public:
    /// The SDL backend's table, or nullptr with `error` saying why.
    static const SdlModule* Sdl(std::string* error);
    /// Loads the audio output's module (any thread); false when it cannot be (the first failure
    /// is logged then, by whichever of the two calls meets it first on the main thread).
    static bool LoadAudio();
    /// A new audio output opened on the assets under `assetsRoot`, or nullptr (the game plays
    /// silent) when the module cannot be loaded: the failure is logged once.
    static std::unique_ptr<AudioOutput> NewAudioOutput(const std::string& assetsRoot);
    /// A new video decoder (see LibavVideoDecoder), or nullptr when the module cannot be loaded:
    /// the first such failure is logged, and the game goes on without videos.
    static std::unique_ptr<VideoDecoder> NewVideoDecoder(bool decodePixels);
    /// A new curl client, or nullptr with `error` saying why.
    static std::unique_ptr<HttpClient> NewHttpClient(std::string* error);
};
