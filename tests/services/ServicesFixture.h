/*
 * Prepares process-wide state for a service test and puts it back afterwards. The constructor
 * loads the device profile before building the services from it, then clears the call log and
 * starts collecting log lines. The destructor detaches the listener, takes down engine and
 * services, and restores the asset root before the config is read again.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/local/LocalServices.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/ServiceLog.h"
#include "progression/ResultWindow.h"
#include "scenes/ServicePrefabs.h"
#include "services/GameConfig.h"
#include "tests/engine/EngineFixture.h"

/// An engine with the local ad, games and share stand-ins configured from a device profile, the
/// service templates registered, the repository's assets, and every log line collected.
struct ServicesFixture : EngineFixture {
    std::unique_ptr<LocalServices> services;
    std::vector<std::string> lines;
    // Initialised before the constructor body runs, so it still sees the root that SetRoot is
    // about to replace.
    std::string oldRoot = Assets::Root();

    explicit ServicesFixture(const nlohmann::json& profile = nlohmann::json::object(),
                             bool windowed = false) {
        Assets::SetRoot(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        GameConfig::Reload();
        std::string error;
        // A constructor can't use ASSERT, so a bad profile is reported and setup carries on.
        EXPECT_TRUE(device.LoadFromJson(profile, "test profile", &error)) << error;
        services = std::make_unique<LocalServices>(*engine, device, std::string(), windowed);
        EXPECT_TRUE(services->ok()) << services->error();
        ServicePrefabs::RegisterAll();
        ServiceLog::Clear();
        ResultWindow::numberGame = 0;
        Log::SetListener([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
    }
    ~ServicesFixture() {
        // Comes first because the listener captures this fixture and would otherwise keep
        // appending to lines during and after teardown.
        Log::SetListener(nullptr);
        engine.reset();
        services.reset();
        ServiceLog::Clear();
        ResultWindow::numberGame = 0;
        Assets::SetRoot(oldRoot);
        GameConfig::Reload();
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int CountLogged(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};
