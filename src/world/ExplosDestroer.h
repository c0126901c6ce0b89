#pragma once

#include "platform/Script.h"

/// Sits on an explosion; its animation calls DestroyThis() when it has played.
class ExplosDestroer : public Script {
public:
    /// Destroys the explosion object (at the end of the frame).
    void DestroyThis();
};
