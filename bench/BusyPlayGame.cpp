/*
 * Builds a headless play scene and brings it to a repeatable heavy load for the benchmarks. The
 * constructor first sets the process-wide state (asset root, terms, current store and device,
 * random seed), then the services, and last fills the scene if the workload asks for it. KeepBusy
 * then renews what runs out while the caller steps the engine. A failed set-up prints its reason
 * and aborts.
 */
#include "bench/BusyPlayGame.h"

#include <cstdio>
#include <cstdlib>

#include "bench/MixedRooms.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/TermTable.h"
#include "platform/world2d/RainEffect.h"
#include "scenes/GameScenes.h"
#include "world/Character.h"
#include "world/TypeBonus.h"

BusyPlayGame::BusyPlayGame(const char* assetsRoot, int width, int height, bool busy)
    : BusyPlayGame(assetsRoot, width, height, Workload{0, {}, busy}) {}

BusyPlayGame::BusyPlayGame(const char* assetsRoot, int width, int height, const Workload& workload)
    : workload_(workload) {
    Assets::SetRoot(assetsRoot);
    std::string error;
    // The HUD's labels read the term table, as in the game: without it they show their keys.
    if (!TermTable::Load(Assets::Path("terms"), &error)) {
        std::fprintf(stderr, "term table: %s\n", error.c_str());
        std::abort();
    }
    if (!workload_.storeDir.empty()) {
        if (!sqliteStore_.Open(workload_.storeDir, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        store_ = &sqliteStore_;
    }
    PreferenceStore::SetCurrent(store_);
    device_.SetScreenSize(width, height);
    Device::SetCurrent(&device_);
    // Goes into the store before GlobalValues::Reload, so the reload comes after the change.
    store_->SetInt("IsTutorOn", 0);
    GlobalValues::Reload();
    Random::Seed(7);
    engine_->AddModule(&input_);
    audio_.maxRecorded = 0;  // as in the game's own headless runs
    services_ = std::make_unique<LocalServices>(*engine_, device_);
    GameScenes::RegisterAll();
    if (workload_.busy) MakeBusy();
}

// The services were built on the engine, so they go first. The current store and device are
// cleared last, which also means two instances must not overlap: the first to go would clear them
// for the other.
BusyPlayGame::~BusyPlayGame() {
    services_.reset();
    engine_.reset();
    PreferenceStore::SetCurrent(nullptr);
    Device::SetCurrent(nullptr);
}

void BusyPlayGame::MakeBusy() {
    engine_->LoadSceneNow("play");
    GameController* run = GameController::instance;
    if (!run) {
        std::fprintf(stderr, "the play scene did not start (see its log above); assets: %s\n",
                     Assets::Path("").c_str());
        std::abort();
    }
    // Swapped in before the first step, so the rooms laid from then on come from the mix; 0 keeps
    // the run's own rooms.
    if (workload_.objectsPerRoom > 0) run->rooms = MixedRooms::Make(workload_.objectsPerRoom);
    Step();
    // Jump the camera a room at a time until the live rooms are hard (room 10 and later).
    while (run->NumRoom() < 14) {
        Vec3 p = run->cam->worldPosition();
        run->cam->SetWorldPosition({p.x + run->deltaSpawn, p.y, p.z});
        Step();
    }
    GameController::speedGame = 1.8f;
    Character* c = run->character;
    c->StartShield();
    c->StartMagnit();
    c->StartSlow();
    c->GetBonus(TypeBonus::badcontrol);
    c->GetBonus(TypeBonus::reversecontrol);
    run->SpawnInvestigator();
    run->SpawnOilDrone();
    run->rain->SetIntensity(1);
    // A few frames so the pickups' effects, the spawned hazards and the HUD's labels settle in.
    for (int i = 0; i < 10; ++i) Step();
}

// Needs a loaded play scene, as the controller is used unchecked. At 60 steps per second the
// effects are renewed every 5 s and the hunters every 10 s: frame 300 renews only effects, frame
// 600 both.
void BusyPlayGame::KeepBusy(int64_t frame) {
    Character* c = GameController::instance->character;
    if (frame % 300 == 0) {
        c->StartShield();
        c->StartMagnit();
        c->GetBonus(TypeBonus::badcontrol);
        c->GetBonus(TypeBonus::reversecontrol);
    }
    if (frame % 600 == 0) {
        GameController::instance->SpawnInvestigator();
        GameController::instance->SpawnOilDrone();
    }
}
