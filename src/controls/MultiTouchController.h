#pragma once

#include "platform/Script.h"

/// Switches the platform's multi-touch input off and on (for screens that must see one finger only).
class MultiTouchController : public Script {
public:
    void MultiTouchOff();
    void MultiTouchOn();
};
