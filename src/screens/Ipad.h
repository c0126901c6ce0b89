#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

/// Moves its element once at creation on near-square screens (width / height <= 1.4).
class Ipad : public Script {
public:
    Vec3 shift{0, -70, 0};  // UI units, added to the local position

    void OnCreate() override;
};
