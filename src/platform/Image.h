#pragma once

#include <string>

#include "platform/Graphic.h"

/// A sprite drawn in its rectangle, optionally filled partly (bars, rings, progress).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    std::string sprite;  // asset name, e.g. "ui/panel"
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: from the left edge; Radial360: clockwise from the top.
    float fillAmount = 1;  // kept in 0..1
    bool preserveAspect = false;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    /// Sizes the rectangle to the sprite's own size in canvas units.
    void SetNativeSize();
};
