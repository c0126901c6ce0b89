#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Script.h"
#include "platform/Vec2.h"

/// Draws one sprite in the world, centred on its object, with the object's world rotation and
/// scale. Higher `sortingOrder` is drawn in front; ties keep creation order.
class SpriteRenderer : public Script {
public:
    std::string sprite;     // asset name, e.g. "world/crate" (assets/sprites/world/crate.svg)
    Color color;            // multiplies the sprite; alpha 0 hides it
    int sortingOrder = 0;
    Vec2 size{1, 1};        // world units before the object's scale
    bool flipX = false;

    void OnCreate() override;
    void OnDestroy() override;

    /// Every created renderer, in creation order (the renderer draws from this list).
    static const std::vector<SpriteRenderer*>& All();
};
