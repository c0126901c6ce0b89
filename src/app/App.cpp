#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UiInputModule.h"
#include "engine/SqliteStore.h"
#include "engine/services/LocalServices.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "scenes/RunSummary.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBadValue = 2;
}

std::string App::ResolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "nightpaw").string();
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

int App::Run(const AppOptions& opt, const char* argv0) {
    // Everything that can refuse the run is checked before anything is written.
    ProfileDevice device;
    std::string error;
    if (!opt.deviceFile.empty() && !device.LoadFromFile(opt.deviceFile, &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    InputScript inputScript;
    if (!opt.inputScript.empty() && !InputScript::Load(opt.inputScript, inputScript, &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    std::string assets = ResolveAssetsDir(opt.assetsDir, argv0);
    if (!fs::is_directory(assets)) {
        std::cerr << "nightpaw: assets folder '" << assets << "' does not exist (use --assets DIR)\n";
        return kBadValue;
    }
    Assets::SetRoot(assets);
    Random::Seed(opt.seed);

    Engine engine;
    UiInputModule input;  // declared after the engine, so it goes first
    engine.AddModule(&input);
    GameScenes::RegisterAll();
    if (!SceneManager::Exists(opt.scene)) {
        std::cerr << "nightpaw: --scene '" << opt.scene << "' is not a scene (menu, play)\n";
        return kBadValue;
    }
    if (opt.scene == "play" && !PlayScene::Prepare(&error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    LocalServices services(engine, device);  // ads, games service and share sheet of this device
    if (!services.ok()) {
        std::cerr << "nightpaw: " << services.error() << "\n";
        return kBadValue;
    }

    SqliteStore store;
    if (!store.Open(ResolveDataDir(opt.dataDir), &error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return kBadValue;
    }
    PreferenceStore::SetCurrent(&store);
    Device::SetCurrent(&device);
    if (!services.games.OpenTable(store.path(), &error)) Log::Error(error);

    engine.LoadSceneNow(opt.scene);
    HeadlessBackend backend;
    backend.SetInput(input, std::move(inputScript));
    int64_t frames = backend.Run(engine, opt.frames, {}, [&](int64_t) { device.Advance(HeadlessBackend::kFrameTime); });
    store.Flush();
    std::cout << RunSummary::Build(frames).dump() << std::endl;

    PreferenceStore::SetCurrent(nullptr);
    Device::SetCurrent(nullptr);
    return 0;
}
