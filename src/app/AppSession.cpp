#include "app/AppSession.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/App.h"
#include "app/SignInRun.h"
#include "app/StateChecksum.h"
#if !NIGHTPAW_WEB
#include "app/BackendModules.h"
#include "app/EmptyComposeTable.h"
#include "backends/sdl/SdlModule.h"
#endif
#include "backends/headless/HeadlessBackend.h"
#if NIGHTPAW_WEB
#include "backends/sdl/SdlUrlOpener.h"
#include "backends/web/WebBackend.h"
#include "backends/web/WebVideoDecoder.h"
#endif
#include "core/PrefsName.h"
#include "platform/Assets.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TermTable.h"
#include "platform/port/VideoDecoder.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "scenes/RunSummary.h"
#include "screens/DebugScreen.h"
#include "services/GameConfig.h"

namespace fs = std::filesystem;

namespace {
#if NIGHTPAW_HAS_SDL
/// The window the command line asks for (--window, --screenshot).
SdlBackend::Settings FromOptions(const AppOptions& options) {
    SdlBackend::Settings s;
    s.width = options.windowWidth;
    s.height = options.windowHeight;
    s.screenshots = options.screenshots;
    return s;
}
#endif
}  // namespace

AppSession::EngineParts::EngineParts() {
    engine.AddModule(&input);
    audio.maxRecorded = 0;  // a run keeps no list of its sounds (tests do)
}

AppSession::AppSession(const AppOptions& options, const char* argv0) : opt_(options), argv0_(argv0) {}

bool AppSession::Refuse(const std::string& message) {
    std::cerr << "nightpaw: " << message << "\n";
    return false;
}

int AppSession::Run() {
#if NIGHTPAW_HAS_SDL
    // A windowed run loads the SDL module and its libraries on a thread of its own while the data
    // is read: ConnectServices then finds it loaded (or waits for it, or learns why it could not).
    std::jthread sdlLoading;
    if (!opt_.headless && opt_.replayFile.empty()) {
        composeEntry_ = EmptyComposeTable::Install();  // while this is the only thread
        try {
            sdlLoading = std::jthread([] {
                std::string ignored;
                BackendModules::Sdl(&ignored);
            });
        } catch (const std::system_error&) {
            // No thread: ConnectServices loads it.
        }
    }
#endif
    if (!ReadInputs() || !LoadData()) return kBadValue;
    parts_.emplace();
    if (!LoadScenes() || !ConnectServices() || !OpenStore() || !OpenRecording()) {
        PlayScene::RoomsSound(true, nullptr);  // the room readers end before the process does
        return kBadValue;
    }
    if (opt_.debugOverlay) DebugScreen::instance();  // before the scene, which shows its diagnostics then
    int64_t frames = wantWindow_ ? PlayWindowed() : -1;
    if (pageRunning_) return 0;               // the page steps the game from now on
    if (frames < 0) frames = PlayHeadless();  // -1: no window after all
    return Finish(frames);
}

// The device profile, the replay (which overrides the seed, scene and frames) and the input script.
bool AppSession::ReadInputs() {
    std::string error;
    replaying_ = !opt_.replayFile.empty();
    if (replaying_) {
        if (!Replay::Load(opt_.replayFile, replay_, &error) ||
            !device_.LoadFromJson(replay_.device, opt_.replayFile + " (device)", &error))
            return Refuse(error);
        opt_.headless = true;
        opt_.seed = replay_.seed;
        opt_.scene = replay_.scene;
        opt_.frames = replay_.frames;
    } else if (!opt_.deviceFile.empty() && !device_.LoadFromFile(opt_.deviceFile, &error)) {
        return Refuse(error);
    }
    if (!replaying_ && !device_.raw().contains("localTime")) {
        // A player's device: once-a-day features follow the real local date.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        device_.SetLocalTime(
            {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    }
    // --window is the screen the game lays out for and the one --input pixels are given in, headless
    // or windowed (a window's drawable size takes over from its first frame).
    if (!replaying_ && opt_.windowGiven) device_.SetScreenSize(opt_.windowWidth, opt_.windowHeight);
    inputScript_ = replaying_ ? replay_.events : InputScript{};
    if (!replaying_ && !opt_.inputScript.empty() &&
        !InputScript::Load(opt_.inputScript, inputScript_, &error))
        return Refuse(error);
    return true;
}

// The assets folder, the term table and the game's configuration.
bool AppSession::LoadData() {
    std::string error;
    std::string assets = App::ResolveAssetsDir(opt_.assetsDir, argv0_);
    if (!fs::is_directory(assets))
        return Refuse("assets folder '" + assets + "' does not exist (use --assets DIR)");
    Assets::SetRoot(assets);
    if (!TermTable::Load(Assets::Path("terms"), &error)) return Refuse("term table: " + error);
    if (!GameConfig::Check(&error)) return Refuse("configuration: " + error);
    Random::Seed(opt_.seed);
    return true;
}

// The scenes and templates (they register with the engine), and the rooms a run is built from.
bool AppSession::LoadScenes() {
    GameScenes::RegisterAll();
    if (!SceneManager::Exists(opt_.scene))
        return Refuse("--scene '" + opt_.scene + "' is not a scene (menu, play)");
    std::string error;
    // The run opens with the empty and the easy rooms: the others are checked behind it (see
    // WatchRooms), so the first frame does not wait for all 44 files.
    if (opt_.scene == "play" && !PlayScene::PrepareOpening(&error)) return Refuse(error);
    return true;
}

// Ads, games service and share sheet of this device; a window shows the test ad and boards.
bool AppSession::ConnectServices() {
#if NIGHTPAW_WEB
    wantWindow_ = !opt_.headless;  // the page's canvas
#elif NIGHTPAW_HAS_SDL
    // SDL and its libraries are loaded for a window or for screenshots only: a headless run
    // without screenshots never loads them. Without the module a window falls back to headless
    // and screenshots fail, each with the module's error in the log.
    if (!opt_.headless || !opt_.screenshots.empty()) {
        std::string error;
        sdl_ = BackendModules::Sdl(&error);
        if (!sdl_) Log::Error("SDL: " + error + (opt_.headless ? "" : "; running headless"));
    }
    wantWindow_ = !opt_.headless && sdl_ && sdl_->displayAvailable();
#endif
    if (wantWindow_ && !replaying_) device_.SetScreenSize(opt_.windowWidth, opt_.windowHeight);
    services_.emplace(parts_->engine, device_, std::string(), wantWindow_ || replay_.windowedServices);
    // Video frames are decoded where they are seen (a window, screenshots); elsewhere the stand-in
    // only counts the clip's frames, so a headless story video ends after the clip's length.
    const bool framesSeen = wantWindow_ || !opt_.screenshots.empty();
#if NIGHTPAW_WEB
    (void)framesSeen;  // the page has no video codec: its stand-in only counts the clip's frames
    VideoDecoder::SetFactory([] { return std::make_unique<WebVideoDecoder>(); });
    if (wantWindow_) device_.systemOpenURL = [](const std::string& url) { SdlUrlOpener::Open(url); };
    media_.emplace();
#else
    // The video module is loaded when the first video plays.
    VideoDecoder::SetFactory([framesSeen] { return BackendModules::NewVideoDecoder(framesSeen); });
    if (wantWindow_) {
        const SdlModule* sdl = sdl_;
        services_->share.setClipboard = [sdl](const std::string& t) { sdl->setClipboard(t); };
        device_.systemOpenURL = [sdl](const std::string& url) { sdl->openUrl(url); };
    }
    if (sdl_)
        media_.reset(sdl_->newMediaServices(wantWindow_, &http_));
    else
        deferredMedia_.emplace(&http_);
#endif
    if (!services_->ok()) return Refuse(services_->error());
    return true;
}

// The player's store (a replay's throw-away copy of the recorded one), made current with the device.
bool AppSession::OpenStore() {
    std::string dataDir = replaying_ ? replayDir_.Make() : App::ResolveDataDir(opt_.dataDir);
    if (dataDir.empty()) return Refuse("cannot make a temporary folder for the replay");
    std::string error;
    if (!store_.Open(dataDir, &error)) return Refuse(error);
    for (const auto& e : replay_.prefs) {
        if (e.type == PreferenceStore::Type::Int)
            store_.SetInt(e.key, e.intValue);
        else if (e.type == PreferenceStore::Type::Float)
            store_.SetFloat(e.key, e.floatValue);
        else
            store_.SetString(e.key, e.stringValue);
    }
    store_.Commit();
    currentStore_.emplace(&store_);
    currentDevice_.emplace(&device_);
    TermTable::SetLanguage(store_.GetInt(PrefsName::language, 1));
    return true;
}

// --record's file, the games service's board, the analytics file, and the bot.
bool AppSession::OpenRecording() {
    std::string error;
    if (!opt_.recordFile.empty() && !recorder_.Open(opt_.recordFile, opt_.seed, opt_.scene, device_.ToJson(),
                                                    store_.List(), wantWindow_, &error))
        return Refuse(error);
    const std::string dataDir = std::filesystem::path(store_.path()).parent_path().string();
    if (!services_->games.OpenTable(LocalGamesService::BoardFile(dataDir), &error)) Log::Error(error);
    // The analytics stand-in appends its events beside the store, in the player's data folder.
    if (!services_->analytics.Open(dataDir, &error)) Log::Error(error);
    if (!opt_.recordFile.empty())
        parts_->input.onApply = [this](const InputEvent& e) { recorder_.Event(frame_, e); };
    if (opt_.autoplayLevel) bot_.emplace(*opt_.autoplayLevel, opt_.seed);
    return true;
}

// A room file found broken after the start ends the run at once, before the road can reach it:
// Finish then reports it as a broken start is reported.
void AppSession::WatchRooms() {
    if (!roomsBroken_ && !PlayScene::RoomsSound(false, nullptr)) {
        roomsBroken_ = true;
        device_.Quit();
    }
}

// Recorded runs carry a state checksum every second; a replay that drifts names the first one.
void AppSession::CheckState(int64_t n) {
    if (n % StateChecksum::kEvery != 0 || (!replaying_ && opt_.recordFile.empty())) return;
    const uint64_t sum = StateChecksum::Compute(parts_->engine, n);
    recorder_.Check(n, sum);
    if (replaying_ && driftFrame_ == 0 && !replay_.StateMatches(n, sum)) driftFrame_ = n;
}

void AppSession::SoakReport(int64_t n) const {
    if (soakEvery_ <= 0 || n % soakEvery_ != 0) return;
    long pages = 0, rssPages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &rssPages) != 2) rssPages = 0;
        std::fclose(f);
    }
    const Engine& engine = parts_->engine;
    Log::Info("SOAK frame " + std::to_string(n) + " objects " + std::to_string(engine.LiveObjectCount()) +
              " scripts " + std::to_string(engine.LiveScriptCount()) + " routines " +
              std::to_string(engine.LiveRoutineCount()) + " rss_kb " + std::to_string(rssPages * 4));
}

void AppSession::BuildFirstScene() {
    sceneBuilt_ = true;
    parts_->engine.LoadSceneNow(opt_.scene);
    if (!opt_.signIn.empty()) SignInRun::Start(opt_.signIn);
}

// The frames run, or -1 when no window could be opened. The first scene is built when the window
// is up: a play scene built earlier would lay out its cursor band for the default screen. Its
// music starts on the placeholder output and moves to the window's once that opens, after the
// first frame.
int64_t AppSession::PlayWindowed() {
#if NIGHTPAW_WEB
    WebBackend::Settings page;
    page.onReady = [this] { BuildFirstScene(); };
    page.beforeFrame = [this](int64_t n) {
        frame_ = n;
        inputScript_.PushFrame(n, parts_->input);
        if (bot_) bot_->Act(n, parts_->input, device_.ScreenWidth(), device_.ScreenHeight());
    };
    // The page's scripts (and its test) read the run's summary, a few times a second.
    page.afterFrame = [this](int64_t n) {
        if (n % 10 != 1) return;
        nlohmann::json shown = RunSummary::Build(n);
        shown["store"] = SqliteStore::HealthText(store_.health());
        WebBackend::Publish(shown.dump());
    };
    page.storeCommits = [this] { return store_.commitCount(); };
    page.flushStore = [this] { store_.Flush(); };
    // The page's frame loop runs on after this returns; the session must stay (App::Run keeps it).
    pageRunning_ = WebBackend::Run(parts_->engine, device_, std::move(page));
    return pageRunning_ ? 0 : -1;
#elif NIGHTPAW_HAS_SDL
    SdlBackend::Settings window = FromOptions(opt_);
    if (opt_.framesGiven) window.maxFrames = opt_.frames;
    window.screenshotFailed = &screenshotFailed_;
    if (!composeEntry_.empty()) window.launchedWithout.push_back(composeEntry_);
    window.onReady = [this] { BuildFirstScene(); };
    window.loadAudio = [] { BackendModules::LoadAudio(); };
    window.openAudio = [] { return BackendModules::NewAudioOutput(Assets::Root()); };
    window.beforeFrame = [this](int64_t n, SDL_Window*) {
        frame_ = n;
        inputScript_.PushFrame(n, parts_->input);  // --input drives a windowed run the same way
        if (bot_) bot_->Act(n, parts_->input, device_.ScreenWidth(), device_.ScreenHeight());
    };
    // The frame's measured time and screen are known once it ran: a replay steps it the same.
    window.afterFrame = [this](int64_t n) {
        recorder_.BeginFrame(n, FrameClock::deltaTime, device_.ScreenWidth(), device_.ScreenHeight());
        CheckState(n);
        WatchRooms();
    };
    return sdl_->run(parts_->engine, device_, window);
#else
    return -1;
#endif
}

int64_t AppSession::PlayHeadless() {
    if (!sceneBuilt_) {
        // A replay of a windowed run starts on the screen its window had.
        for (const auto& [from, size] : replay_.screens)
            if (from <= 1) device_.SetScreenSize(size.first, size.second);
        BuildFirstScene();
    }
    if (const char* every = std::getenv("NIGHTPAW_SOAK_REPORT")) soakEvery_ = std::atoll(every);
    // Kill tests end the process with SIGKILL right after a chosen frame: no clean-up, no flush,
    // exactly as a phone's system ends a game, but at a frame a test can name.
    int64_t killAfter = 0;
    if (const char* at = std::getenv("NIGHTPAW_KILL_AFTER_FRAME")) killAfter = std::atoll(at);
    // And stop (SIGSTOP) after a chosen frame, so that a test can look at the live process (its
    // loaded libraries in /proc/PID/maps) at a known point before it lets it go on.
    int64_t stopAfter = 0;
    if (const char* at = std::getenv("NIGHTPAW_STOP_AFTER_FRAME")) stopAfter = std::atoll(at);
    HeadlessBackend backend;
    backend.SetInput(parts_->input, std::move(inputScript_));
    if (replaying_) backend.SetFrameTimes([this](int64_t n) { return replay_.FrameTime(n); });
    auto frameTime = [this](int64_t n) {
        return replaying_ ? replay_.FrameTime(n) : HeadlessBackend::kFrameTime;
    };
    return backend.Run(
        parts_->engine, opt_.frames,
        [&](int64_t n) {
            frame_ = n;
            for (const auto& [from, size] : replay_.screens)
                if (from == n) device_.SetScreenSize(size.first, size.second);
            recorder_.BeginFrame(n, frameTime(n), device_.ScreenWidth(), device_.ScreenHeight());
            if (bot_) bot_->Act(n, parts_->input, device_.ScreenWidth(), device_.ScreenHeight());
        },
        [&](int64_t n) {
            device_.Advance(frameTime(n));
            CheckState(n);
            SoakReport(n);
            WatchRooms();
#if NIGHTPAW_HAS_SDL
            for (const auto& [at, path] : opt_.screenshots)
                if (at == n &&
                    (!sdl_ || !sdl_->capture(parts_->engine, opt_.windowWidth, opt_.windowHeight, path)))
                    screenshotFailed_ = true;
#endif
            if (n == killAfter) std::raise(SIGKILL);
            if (n == stopAfter) std::raise(SIGSTOP);
        });
}

// The store written, the summary printed (and recorded), a replay compared with its recording.
int AppSession::Finish(int64_t frames) {
    store_.Flush();
#if NIGHTPAW_HAS_SDL
    if (sdl_) sdl_->shutdownScreenshots();
#endif
    std::string roomsError;
    if (!PlayScene::RoomsSound(true, &roomsError)) {
        // What the run wrote is kept; it ends as a start with broken rooms does: no summary.
        Refuse(roomsError);
        return kBadValue;
    }
    nlohmann::json summary = RunSummary::Build(frames);
    recorder_.Close(frames, summary);
    // "store" tells the player's file's state (ok, recovered-fresh, ...), not the run's: it is
    // printed, but neither recorded nor compared by a replay.
    nlohmann::json shown = summary;
    shown["store"] = SqliteStore::HealthText(store_.health());
    std::cout << shown.dump() << std::endl;
    int status = 0;
    if (driftFrame_ > 0) {
        std::cerr << "nightpaw: replay '" << opt_.replayFile
                  << "' drifted from its recording: the game's state"
                  << " after frame " << driftFrame_ << " is not as recorded (the first check that differs)\n";
        status = kReplayMismatch;
    }
    if (replaying_ && !replay_.summary.is_null() && replay_.summary != summary) {
        // The replay ran, but not as recorded: the game is no longer deterministic for this input
        // (or it changed since the recording).
        std::cerr << "nightpaw: replay '" << opt_.replayFile
                  << "' ended differently from its recording:\n  recorded " << replay_.summary.dump()
                  << "\n  replayed " << summary.dump() << "\n";
        status = kReplayMismatch;
    }
    if (!store_.Saved() && status == 0) {
        std::cerr << "nightpaw: the run's values could not be saved to '" << store_.path()
                  << "' (the log above says why)\n";
        status = kUnsaved;
    }
    if (screenshotFailed_ && status == 0) {
        std::cerr << "nightpaw: a screenshot could not be written (the log above says which)\n";
        status = kScreenshotFailed;
    }
    return status;
}
