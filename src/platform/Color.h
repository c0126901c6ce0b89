/*
 * A small colour value type whose arithmetic works channel by channel, alpha included, and is
 * usable at compile time. Results are not clamped, so they can leave 0..1.
 */
#pragma once

/// An RGBA colour with 32-bit float channels in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White(float alpha = 1) { return {1, 1, 1, alpha}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    /// From a 0xRRGGBB literal, as the art direction gives colours.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // Each byte is shifted down, masked and divided by 255: 0xff8000 gives 1, about 0.502 and
        // 0.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Color Lerp(Color a, Color b, float t) {
        // From 0.2 to 0.6, t = 0.5 gives 0.4; t beyond 0..1 extrapolates.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};
