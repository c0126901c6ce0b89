#pragma once

#include "platform/Script.h"

class SceneObject;

/// A drone body that eases toward an anchor object, also while the run is paused.
class DroneGun : public Script {
public:
    SceneObject* positionDrone = nullptr;  // layout value: the anchor followed
    float speed = 10;                      // layout value: fraction of the gap closed per second

    /// Each frame (paused or not): move toward the anchor by distance × speed × frame time.
    void OnUpdate() override;
};
