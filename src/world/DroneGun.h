#pragma once

#include "platform/Ref.h"
#include "platform/Script.h"

/// A drone body that eases toward an anchor object, also while the run is paused.
class DroneGun : public Script {
public:
    Ref<SceneObject> positionDrone;  // layout value: the anchor followed (nothing once it is gone)
    float speed = 10;                // layout value: fraction of the gap closed per second

    /// Each frame (paused or not): move toward the anchor by distance × speed × frame time.
    void OnUpdate() override;
};
