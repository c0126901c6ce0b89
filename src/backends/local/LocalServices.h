#pragma once

#include <string>

#include "backends/local/LocalAdService.h"
#include "backends/local/LocalAnalyticsService.h"
#include "backends/local/LocalGamesService.h"
#include "backends/local/LocalPushService.h"
#include "backends/local/LocalShareSheet.h"
#include "engine/EngineModule.h"

class Engine;
class ProfileDevice;

/// Installs the local stand-ins of the outside services (ads, analytics, games, push, share sheet) for
/// a run or a test, configured from the device profile, and delivers their queued events once per
/// frame in the input phase. Uninstalls them when it goes away.
class LocalServices : public EngineModule {
public:
    /// `boardFile`: the SQLite file whose "leaderboard" table keeps the board (empty: in memory);
    /// LocalGamesService::BoardFile names it in a data folder. Never the store's own file.
    LocalServices(Engine& engine, const ProfileDevice& device, const std::string& boardFile = {},
                  bool windowed = false);
    ~LocalServices() override;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// False when the profile's "ads", "games" or "push" section holds a bad value (`error()` names it).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    LocalAdService ads;
    LocalAnalyticsService analytics;  // writes to the data folder once the app calls Open
    LocalGamesService games;
    LocalPushService push;
    LocalShareSheet share;

    void OnInputPhase() override;

private:
    Engine& engine_;
    std::string error_;
};
