#pragma once

#include <cstdint>

#include "platform/Script.h"

class RectTransform;

/// Resizes a square UI element with a two-finger pinch: spreading the fingers grows it, closing
/// them shrinks it, within MinWidth..MaxWidth.
class PinchToZoom : public Script {
public:
    float Speed = 1;                          // size change (UI units) per pixel of pinch
    int32_t MinWidth = 10;                    // UI units
    int32_t MaxWidth = 10;                    // UI units
    RectTransform* _rectTransform = nullptr;  // the element's rectangle, found when first enabled
    float defaultWidth = 0;                   // width when first enabled

    /// Width and height back to defaultWidth; nothing before the element was found.
    void Reset();

    /// First enable: finds the rectangle and remembers its width.
    void OnFirstEnable() override;
    /// Each frame while exactly two touches are down: resize by the change of their gap.
    void OnUpdate() override;
};
