#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

/// Moves its element once at creation on very tall screens (width / height >= 2.0).
class IphoneXObject : public Script {
public:
    Vec3 shift{0, 0, 0};  // UI units, added to the local position

    void OnCreate() override;
};
