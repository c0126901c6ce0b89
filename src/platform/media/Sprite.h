#pragma once

#include <memory>

#include "platform/Rect.h"
#include "platform/RuntimeTexture.h"
#include "platform/Vec2.h"

/// A sprite cut from a runtime texture: the texel rectangle it shows, its pivot (fractions of that
/// rectangle, (0.5, 0.5) the middle) and its texels per world unit.
struct Sprite {
    std::shared_ptr<RuntimeTexture> texture;
    Rect rect;               // texels, lower-left corner and size
    Vec2 pivot{0.5f, 0.5f};  // fractions of `rect`
    float pixelsPerUnit = 100;

    /// The sprite's size in world units.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};
