/*
 * Configures the local services from the device profile, makes them the current ones and pumps
 * four of them in each input phase. Installation goes ahead even when a profile section is
 * rejected, so the creator has to look at ok().
 */
#include "backends/local/LocalServices.h"

#include "engine/Engine.h"
#include "engine/ProfileDevice.h"
#include "platform/Log.h"

LocalServices::LocalServices(Engine& engine, const ProfileDevice& device, const std::string& boardFile,
                             bool windowed)
    : engine_(engine) {
    const auto& raw = device.raw();
    std::string error;
    if (raw.contains("ads") && !ads.Configure(raw["ads"], &error)) error_ = error;
    // Configure runs before error_ is tested, so a later section is still applied after an earlier
    // one failed, while error_ keeps the first message.
    if (raw.contains("games") && !games.Configure(raw["games"], &error) && error_.empty()) error_ = error;
    if (raw.contains("push") && !push.Configure(raw["push"], &error) && error_.empty()) error_ = error;
    if (!boardFile.empty() && !games.OpenTable(boardFile, &error)) {
        // The board then lives in memory for this run; the game itself does not depend on it.
        Log::Error(error);
    }
    ads.SetWindowed(windowed);
    games.SetWindowed(windowed);
    AdService::SetCurrent(&ads);
    AnalyticsService::SetCurrent(&analytics);
    GamesService::SetCurrent(&games);
    PushService::SetCurrent(&push);
    ShareSheet::SetCurrent(&share);
    engine_.AddModule(this);
}

LocalServices::~LocalServices() {
    if (Engine::Exists()) engine_.RemoveModule(this);
    // Cleared only while it still points here, so a service installed by someone else since then
    // stays current.
    if (AdService::Current() == &ads) AdService::SetCurrent(nullptr);
    if (AnalyticsService::Current() == &analytics) AnalyticsService::SetCurrent(nullptr);
    if (GamesService::Current() == &games) GamesService::SetCurrent(nullptr);
    if (PushService::Current() == &push) PushService::SetCurrent(nullptr);
    if (ShareSheet::Current() == &share) ShareSheet::SetCurrent(nullptr);
}

void LocalServices::OnInputPhase() {
    ads.Pump();
    games.Pump();
    analytics.Pump();
    push.Pump();
}
