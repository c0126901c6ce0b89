#pragma once

#include "platform/Script.h"

/// The camera's steady travel to the right; the run's distance is the camera's world x.
class CameraController : public Script {
public:
    float baseSpeed = 7;  // layout value: world units per second before the speed factors

    /// Each frame unless paused: x += baseSpeed × speedGame × speedCamPickup × speedSlow × dt.
    void OnUpdate() override;
};
