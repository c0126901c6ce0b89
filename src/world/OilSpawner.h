#pragma once

#include "platform/Prefab.h"
#include "platform/Script.h"

/// The oil drone's dropper: one slick every 1.5 seconds of frame time, also while paused.
class OilSpawner : public Script {
public:
    Prefab oilPref;                              // layout value: the dropped slick (isStaticOil false)
    static constexpr float timeSpawnOil = 1.5f;  // seconds between drops
    float curTime = 0;                           // seconds since the last drop

    /// Drops one slick at the spawner's world position, with no parent.
    void SpawnOilDrone();

    /// Each frame (paused or not): drop once more than timeSpawnOil seconds have passed.
    void OnUpdate() override;
};
