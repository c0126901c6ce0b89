#pragma once

#include <cstdint>

/// A pair of ints (pixel sizes and offsets of the image utilities).
struct IntVector2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(int32_t newX, int32_t newY) : x(newX), y(newY) {}
    constexpr bool operator==(const IntVector2&) const = default;
};
