#pragma once

#include "platform/Script.h"

class SpriteRenderer;

/// Gives a single-sprite object its drawing order from its height.
class LayerInstaller : public Script {
public:
    SpriteRenderer* spriteRenderer = nullptr;  // found on the object at creation

    /// Finds the object's sprite renderer.
    void OnCreate() override;
    /// Each frame the transform has moved: order = 300 - 6 * band of the world y.
    void OnUpdate() override;
};
