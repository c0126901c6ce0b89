/*
 * Looks up a factory function in a run-time module by file and symbol name, calls it and hands the
 * new object back in an owning pointer; the SDL entry instead gives a plain pointer to a table
 * whose version is checked. When a lookup fails the caller gets nullptr: the SDL and HTTP calls
 * pass the reason out, while audio and video log it once and go on.
 */
#include "app/BackendModules.h"

#include <atomic>

#include "app/ModuleLoader.h"
#include "backends/sdl/SdlModule.h"
#include "platform/Log.h"
#include "platform/port/AudioOutput.h"
#include "platform/port/HttpClient.h"
#include "platform/port/VideoDecoder.h"

namespace {
constexpr const char* kAudioFile = "nightpaw-audio.so";
constexpr const char* kAudioEntry = "nightpaw_audio_output_new";
constexpr const char* kVideoFile = "nightpaw-video.so";
constexpr const char* kHttpFile = "nightpaw-http.so";
}  // namespace

const SdlModule* BackendModules::Sdl(std::string* error) {
    // The lookup gives an untyped address, so this cast must repeat the signature the module
    // exports; neither compiler nor linker checks the match.
    auto entry = reinterpret_cast<const SdlModule* (*)()>(
        ModuleLoader::Find(SdlModule::kFile, SdlModule::kEntry, error));
    if (!entry) return nullptr;
    const SdlModule* module = entry();
    // Tested before the table is handed out, since another version may lay out its members
    // differently.
    if (!module || module->version != SdlModule::kVersion) {
        if (error)
            *error = std::string("the module '") + SdlModule::kFile + "' is from another build of the game";
        return nullptr;
    }
    return module;
}

bool BackendModules::LoadAudio() {
    return ModuleLoader::Find(kAudioFile, kAudioEntry, nullptr) != nullptr;
}

std::unique_ptr<AudioOutput> BackendModules::NewAudioOutput(const std::string& assetsRoot) {
    std::string error;
    auto entry =
        reinterpret_cast<AudioOutput* (*)(const char*)>(ModuleLoader::Find(kAudioFile, kAudioEntry, &error));
    if (!entry) {
        // exchange returns the old value, so of several failing calls, even on different threads,
        // just one logs.
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) Log::Error("AUDIO: " + error + "; the game plays silent");
        return nullptr;
    }
    return std::unique_ptr<AudioOutput>(entry(assetsRoot.c_str()));
}

std::unique_ptr<VideoDecoder> BackendModules::NewVideoDecoder(bool decodePixels) {
    std::string error;
    auto entry = reinterpret_cast<VideoDecoder* (*)(bool)>(
        ModuleLoader::Find(kVideoFile, "nightpaw_video_decoder_new", &error));
    if (!entry) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) Log::Error("VIDEO: " + error + "; videos are skipped");
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(entry(decodePixels));
}

std::unique_ptr<HttpClient> BackendModules::NewHttpClient(std::string* error) {
    auto entry =
        reinterpret_cast<HttpClient* (*)()>(ModuleLoader::Find(kHttpFile, "nightpaw_http_client_new", error));
    return entry ? std::unique_ptr<HttpClient>(entry()) : nullptr;
}
