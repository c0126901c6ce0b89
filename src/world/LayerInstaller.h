#pragma once

#include <cstdint>

#include "platform/Script.h"

class SpriteRenderer;

/// Gives a single-sprite object its drawing order from its height.
class LayerInstaller : public Script {
public:
    SpriteRenderer* spriteRenderer = nullptr;  // found on the object at creation

    /// Finds the object's sprite renderer.
    void OnCreate() override;
    /// Each frame the transform has moved: order = 300 - 6 * band of the world y. A frame that
    /// finds it where it was puts it to sleep (off the update pass) until the object or a parent
    /// moves again; one that moves every frame stays awake.
    void OnUpdate() final;

private:
    uint64_t placedAt_ = 0;  // the object's world transform stamp when the order was set
};
