/*
 * Per-state tints that a Button cross-fades its target graphic to, scaled by colorMultiplier.
 */
#pragma once

#include "platform/Color.h"

/// The tints of a button's states.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Zero or less applies the new tint at once.
    float fadeDuration = 0.1f;  // seconds
};
