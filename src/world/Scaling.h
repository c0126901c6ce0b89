#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

/// Endless pulsing of an object's size between its creation scale and maxSize (y), `step` per frame.
class Scaling : public Script {
public:
    float step = 0.005f;   // layout value: scale per frame
    float maxSize = 1.2f;  // layout value: y scale at which growth turns
    Vec3 standartSize;     // scale at creation
    bool isUp = true;      // the object first grows

    void OnCreate() override;
    /// Each frame (paused or not).
    void OnUpdate() override;
};
