#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Script.h"
#include "platform/Vec2.h"

/// Draws one sprite in the world, centred on its object, with the object's world rotation and
/// scale. Higher `sortingOrder` is drawn in front; ties keep creation order.
class SpriteRenderer : public Script {
public:
    std::string sprite;  // asset name, e.g. "world/crate" (assets/sprites/world/crate.svg)
    Color color;         // multiplies the sprite; alpha 0 hides it
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world units before the object's scale
    bool flipX = false;

    ~SpriteRenderer() override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Every created, not yet destroyed renderer, in creation order (active or not: the
    /// renderer skips those that are not IsActiveAndEnabled()).
    static const std::vector<SpriteRenderer*>& All();
    /// Fills `out` with what to draw this frame, back to front: renderers that are active and
    /// enabled, with a sprite and a non-zero alpha, by `sortingOrder`, ties in creation order.
    /// Reuses `out`'s storage, so a renderer that keeps the vector allocates nothing per frame.
    static void DrawOrder(std::vector<const SpriteRenderer*>& out);

private:
    static constexpr size_t kNoSlot = SIZE_MAX;
    static void Compact();
    void Leave();

    uint64_t creation_ = 0;  // creation rank, for ties in the drawing order
    size_t slot_ = kNoSlot;  // index in the registry while created and not destroyed
};
