#pragma once

#include "platform/Vec2.h"

/// An axis-aligned rectangle: x, y of its lower-left corner (screen pixels: upper-left, y down,
/// where a field says so), width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};
