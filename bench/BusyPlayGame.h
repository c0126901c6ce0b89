#pragma once

#include <memory>

#include "backends/local/LocalServices.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"

/// The real play scene, headless and without a store on disk, made as busy as a run gets: hard
/// rooms, the investigator and the oil drone, shield, magnet, slow time, bad and reverse control,
/// rain at full and the HUD. What the render benchmarks draw.
class BusyPlayGame {
public:
    /// Lays the scene for a `width` × `height` screen from the art and rooms under `assetsRoot`;
    /// with `busy` false the play scene is only loaded (start-up measurements).
    BusyPlayGame(const char* assetsRoot, int width, int height, bool busy = true);
    ~BusyPlayGame();
    BusyPlayGame(const BusyPlayGame&) = delete;
    BusyPlayGame& operator=(const BusyPlayGame&) = delete;

    void Step() { engine_->Step(1.0f / 60.0f); }
    Engine& engine() { return *engine_; }
    /// Where touches go in, as from the player's finger.
    UiInputModule& input() { return input_; }
    /// Keeps every effect and hunter going over a long measurement (call once per frame).
    void KeepBusy(int64_t frame);

private:
    void MakeBusy();

    MemoryStore store_;
    ProfileDevice device_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
    UiInputModule input_;
    ContactSystem contacts_;
    RecordingAudioOutput audio_;
    std::unique_ptr<LocalServices> services_;
};
