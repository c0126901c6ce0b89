#include "app/App.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/Replay.h"
#include "app/ReplayDataDir.h"
#include "app/StateChecksum.h"
#if NIGHTPAW_HAS_SDL
#include "backends/sdl/ScreenshotWriter.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlClipboard.h"
#endif
#include "backends/headless/HeadlessBackend.h"
#include "backends/local/LocalServices.h"
#include "core/PrefsName.h"
#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "engine/SqliteStore.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/InputScript.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TermTable.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "scenes/RunSummary.h"
#include "services/GameConfig.h"

namespace fs = std::filesystem;

namespace {
constexpr int kUnsaved = 1;
constexpr int kBadValue = 2;
constexpr int kReplayMismatch = 3;
constexpr int kScreenshotFailed = 4;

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

std::string App::ResolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "nightpaw").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "nightpaw").string();
    return "nightpaw-data";
}

std::string App::ResolveAssetsDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

int App::Run(const AppOptions& optIn, const char* argv0) {
    AppOptions opt = optIn;
    // Everything that can refuse the run is checked before anything is written.
    ProfileDevice device;
    std::string error;
    Replay replay;
    const bool replaying = !opt.replayFile.empty();
    if (replaying) {
        if (!Replay::Load(opt.replayFile, replay, &error) ||
            !device.LoadFromJson(replay.device, opt.replayFile + " (device)", &error)) {
            std::cerr << "nightpaw: " << error << "\n";
            return kBadValue;
        }
        opt.headless = true;
        opt.seed = replay.seed;
        opt.scene = replay.scene;
        opt.frames = replay.frames;
    } else if (!opt.deviceFile.empty() && !device.LoadFromFile(opt.deviceFile, &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    if (!replaying && !device.raw().contains("localTime")) {
        // A player's device: once-a-day features follow the real local date.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        device.SetLocalTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    }
    InputScript inputScript = replaying ? replay.events : InputScript{};
    if (!replaying && !opt.inputScript.empty() && !InputScript::Load(opt.inputScript, inputScript, &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    std::string assets = ResolveAssetsDir(opt.assetsDir, argv0);
    if (!fs::is_directory(assets)) {
        std::cerr << "nightpaw: assets folder '" << assets << "' does not exist (use --assets DIR)\n";
        return kBadValue;
    }
    Assets::SetRoot(assets);
    if (!TermTable::Load(Assets::Path("terms"), &error)) {
        std::cerr << "nightpaw: term table: " << error << "\n";
        return kBadValue;
    }
    if (!GameConfig::Check(&error)) {
        std::cerr << "nightpaw: configuration: " << error << "\n";
        return kBadValue;
    }
    Random::Seed(opt.seed);

    Engine engine;
    UiInputModule input;  // declared after the engine, so it goes first
    engine.AddModule(&input);
    ContactSystem contacts;      // installs itself as an engine module
    RecordingAudioOutput audio;  // headless: plays nothing
    audio.maxRecorded = 0;       // a run keeps no list of its sounds (tests do)
    GameScenes::RegisterAll();
    if (!SceneManager::Exists(opt.scene)) {
        std::cerr << "nightpaw: --scene '" << opt.scene << "' is not a scene (menu, play)\n";
        return kBadValue;
    }
    if (opt.scene == "play" && !PlayScene::Prepare(&error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    bool wantWindow = false;
#if NIGHTPAW_HAS_SDL
    wantWindow = !opt.headless && SdlBackend::DisplayAvailable();
#endif
    // Ads, games service and share sheet of this device; a window shows the test ad and boards.
    LocalServices services(engine, device, {}, wantWindow || replay.windowedServices);
#if NIGHTPAW_HAS_SDL
    if (wantWindow) services.share.setClipboard = [](const std::string& t) { SdlClipboard::SetText(t); };
#endif
    if (!services.ok()) {
        std::cerr << "nightpaw: " << services.error() << "\n";
        return kBadValue;
    }

    // A replay plays against a throw-away copy of the store it was recorded with.
    ReplayDataDir replayDir;
    std::string dataDir = replaying ? replayDir.Make() : ResolveDataDir(opt.dataDir);
    SqliteStore store;
    if (dataDir.empty() || !store.Open(dataDir, &error)) {
        std::cerr << "nightpaw: "
                  << (dataDir.empty() ? "cannot make a temporary folder for the replay" : error) << "\n";
        return kBadValue;
    }
    for (const auto& e : replay.prefs) {
        if (e.type == PreferenceStore::Type::Int)
            store.SetInt(e.key, e.intValue);
        else if (e.type == PreferenceStore::Type::Float)
            store.SetFloat(e.key, e.floatValue);
        else
            store.SetString(e.key, e.stringValue);
    }
    store.Commit();
    PreferenceStore::SetCurrent(&store);
    Device::SetCurrent(&device);
    TermTable::SetLanguage(store.GetInt(PrefsName::language, 1));

    ReplayRecorder recorder;
    if (!opt.recordFile.empty() && !recorder.Open(opt.recordFile, opt.seed, opt.scene, device.ToJson(),
                                                  store.List(), wantWindow, &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    if (!services.games.OpenTable(store.path(), &error)) Log::Error(error);
    int64_t frame = 0;
    if (!opt.recordFile.empty()) input.onApply = [&](const InputEvent& e) { recorder.Event(frame, e); };

    std::optional<AutoPlayer> bot;
    if (opt.autoplayLevel) bot.emplace(*opt.autoplayLevel, opt.seed);

    // Recorded runs carry a state checksum every second; a replay that drifts names the first one.
    int64_t driftFrame = 0;
    auto checkState = [&](int64_t n) {
        if (n % StateChecksum::kEvery != 0 || (!replaying && opt.recordFile.empty())) return;
        const uint64_t sum = StateChecksum::Compute(engine, n);
        recorder.Check(n, sum);
        if (replaying && driftFrame == 0 && !replay.StateMatches(n, sum)) driftFrame = n;
    };

    engine.LoadSceneNow(opt.scene);
    int64_t frames = -1;
    bool screenshotFailed = false;
#if NIGHTPAW_HAS_SDL
    if (wantWindow) {
        SdlBackend::Settings window = FromOptions(opt);
        if (opt.framesGiven) window.maxFrames = opt.frames;
        window.screenshotFailed = &screenshotFailed;
        window.beforeFrame = [&](int64_t n, SDL_Window*) {
            frame = n;
            inputScript.PushFrame(n, input);  // --input drives a windowed run the same way
            if (bot) bot->Act(n, input, device.ScreenWidth(), device.ScreenHeight());
        };
        // The frame's measured time and screen are known once it ran: a replay steps it the same.
        window.afterFrame = [&](int64_t n) {
            recorder.BeginFrame(n, FrameClock::deltaTime, device.ScreenWidth(), device.ScreenHeight());
            checkState(n);
        };
        frames = SdlBackend::Run(engine, device, window);  // -1: no window after all, run headless
    }
#endif
    // Long runs can report their live objects and memory (the soak script reads these lines).
    int64_t soakEvery = 0;
    if (const char* every = std::getenv("NIGHTPAW_SOAK_REPORT")) soakEvery = std::atoll(every);
    auto soakReport = [&](int64_t n) {
        if (soakEvery <= 0 || n % soakEvery != 0) return;
        long pages = 0, rssPages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &rssPages) != 2) rssPages = 0;
            std::fclose(f);
        }
        Log::Info("SOAK frame " + std::to_string(n) + " objects " + std::to_string(engine.LiveObjectCount()) +
                  " scripts " + std::to_string(engine.LiveScriptCount()) + " routines " +
                  std::to_string(engine.LiveRoutineCount()) + " rss_kb " + std::to_string(rssPages * 4));
    };
    if (frames < 0) {
        HeadlessBackend backend;
        backend.SetInput(input, std::move(inputScript));
        if (replaying) backend.SetFrameTimes([&](int64_t n) { return replay.FrameTime(n); });
        auto frameTime = [&](int64_t n) {
            return replaying ? replay.FrameTime(n) : HeadlessBackend::kFrameTime;
        };
        frames = backend.Run(
            engine, opt.frames,
            [&](int64_t n) {
                frame = n;
                for (const auto& [from, size] : replay.screens)
                    if (from == n) device.SetScreenSize(size.first, size.second);
                recorder.BeginFrame(n, frameTime(n), device.ScreenWidth(), device.ScreenHeight());
                if (bot) bot->Act(n, input, device.ScreenWidth(), device.ScreenHeight());
            },
            [&](int64_t n) {
                device.Advance(frameTime(n));
                checkState(n);
                soakReport(n);
#if NIGHTPAW_HAS_SDL
                for (const auto& [at, path] : opt.screenshots)
                    if (at == n &&
                        !ScreenshotWriter::Capture(engine, opt.windowWidth, opt.windowHeight, path))
                        screenshotFailed = true;
#endif
            });
    }
    store.Flush();
#if NIGHTPAW_HAS_SDL
    ScreenshotWriter::Shutdown();
#endif
    nlohmann::json summary = RunSummary::Build(frames);
    recorder.Close(frames, summary);
    // "store" tells the player's file's state (ok, recovered-fresh, ...), not the run's: it is
    // printed, but neither recorded nor compared by a replay.
    nlohmann::json shown = summary;
    shown["store"] = SqliteStore::HealthText(store.health());
    std::cout << shown.dump() << std::endl;
    int status = 0;
    if (driftFrame > 0) {
        std::cerr << "nightpaw: replay '" << opt.replayFile
                  << "' drifted from its recording: the game's state"
                  << " after frame " << driftFrame << " is not as recorded (the first check that differs)\n";
        status = kReplayMismatch;
    }
    if (replaying && !replay.summary.is_null() && replay.summary != summary) {
        // The replay ran, but not as recorded: the game is no longer deterministic for this input
        // (or it changed since the recording).
        std::cerr << "nightpaw: replay '" << opt.replayFile
                  << "' ended differently from its recording:\n  recorded " << replay.summary.dump()
                  << "\n  replayed " << summary.dump() << "\n";
        status = kReplayMismatch;
    }

    if (!store.Saved() && status == 0) {
        std::cerr << "nightpaw: the run's values could not be saved to '" << store.path()
                  << "' (the log above says why)\n";
        status = kUnsaved;
    }
    if (screenshotFailed && status == 0) {
        std::cerr << "nightpaw: a screenshot could not be written (the log above says which)\n";
        status = kScreenshotFailed;
    }

    PreferenceStore::SetCurrent(nullptr);
    Device::SetCurrent(nullptr);
    return status;
}
