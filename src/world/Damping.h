#pragma once

#include "platform/Script.h"

class Image;

/// Endless pulsing of a UI image's opacity between minAlfa and 1, `step` per frame.
class Damping : public Script {
public:
    float step = 0.005f;   // layout value: alpha per frame
    float minAlfa = 0.5f;  // layout value
    bool isUp = false;     // fading up; the image first fades down
    Image* img = nullptr;  // found at creation

    void OnCreate() override;
    /// Each frame (paused or not).
    void OnUpdate() override;
};
