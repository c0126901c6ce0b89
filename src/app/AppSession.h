#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/Replay.h"
#include "app/ReplayDataDir.h"
#include "app/ScopedCurrent.h"
#include "backends/local/LocalServices.h"
#if NIGHTPAW_WEB
#include "backends/web/WebMediaServices.h"
#else
#include "app/DeferredHttpClient.h"
#include "app/DeferredImageServices.h"
#include "backends/sdl/SdlImageServices.h"
#endif
#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "engine/SqliteStore.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/InputScript.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"

struct SdlModule;

/// One run of the game from the command line, in its phases: read the run's inputs (device,
/// replay, input script), load the data (assets, terms, configuration, scenes and rooms), connect
/// the services, open the store, play windowed or headless, finish. Everything that can refuse
/// the run is checked before anything is written; a refusal prints one "nightpaw: ..." line and
/// the run exits with status 2.
class AppSession {
public:
    static constexpr int kUnsaved = 1;  // the run played, but its values could not be saved
    static constexpr int kBadValue = 2;
    static constexpr int kReplayMismatch = 3;
    static constexpr int kScreenshotFailed = 4;

    AppSession(const AppOptions& options, const char* argv0);
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    /// Runs every phase; the process's exit status.
    int Run();
    /// The browser build: the page's frame loop plays the game after Run returned, so the
    /// session must live on.
    bool PageRunning() const { return pageRunning_; }

private:
    /// The engine with the modules every run installs.
    struct EngineParts {
        Engine engine;
        UiInputModule input;         // declared after the engine, so it goes first
        ContactSystem contacts;      // installs itself as an engine module
        RecordingAudioOutput audio;  // headless: plays nothing
        EngineParts();
    };

    bool ReadInputs();
    bool LoadData();
    bool LoadScenes();
    bool ConnectServices();
    bool OpenStore();
    bool OpenRecording();
    /// Builds the first scene (and starts a --sign-in run): once the screen it lays out for and
    /// the audio output its music plays on are connected.
    void BuildFirstScene();
    int64_t PlayWindowed();
    int64_t PlayHeadless();
    int Finish(int64_t frames);

    /// Prints "nightpaw: `message`"; false, so a phase can `return Refuse(...)`.
    static bool Refuse(const std::string& message);
    /// Every second of a recorded or replayed run: the state checksum, and the first drift.
    void CheckState(int64_t n);
    /// Long runs report their live objects and memory (the soak script reads these lines).
    void SoakReport(int64_t n) const;
    /// After each frame: asks the device to quit once the rooms still being read turn out broken.
    void WatchRooms();

    AppOptions opt_;
    const char* argv0_;
    ProfileDevice device_;
    Replay replay_;
    bool replaying_ = false;
    InputScript inputScript_;

    std::optional<EngineParts> parts_;
    bool wantWindow_ = false;
    bool sceneBuilt_ = false;
    std::optional<LocalServices> services_;
#if NIGHTPAW_WEB
    std::optional<WebMediaServices> media_;  // image decoding, screen read-back, no camera
#else
    // The SDL backend's module, loaded for a window or screenshots only (nullptr otherwise).
    const SdlModule* sdl_ = nullptr;
    std::string composeEntry_;  // what EmptyComposeTable set for the window's start, or ""
    DeferredHttpClient http_;   // loads the download module at the first download
    // Image decoding, screen read-back and cameras: the SDL module's when it is loaded, else
    // stand-ins that load it at the first image.
    std::unique_ptr<SdlImageServices> media_;
    std::optional<DeferredImageServices> deferredMedia_;
#endif

    ReplayDataDir replayDir_;  // a replay plays against a throw-away copy of its recorded store
    SqliteStore store_;
    std::optional<ScopedCurrent<PreferenceStore>> currentStore_;
    std::optional<ScopedCurrent<Device>> currentDevice_;

    ReplayRecorder recorder_;
    int64_t frame_ = 0;
    std::optional<AutoPlayer> bot_;
    int64_t driftFrame_ = 0;  // the first checked frame whose state differs from the recording
    int64_t soakEvery_ = 0;
    bool screenshotFailed_ = false;
    bool roomsBroken_ = false;
    bool pageRunning_ = false;
};
