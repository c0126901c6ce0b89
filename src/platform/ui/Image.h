#pragma once

#include <string>

#include "platform/Rect.h"
#include "platform/ui/Graphic.h"

/// A sprite drawn in its rectangle, optionally filled partly (bars, rings, progress).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    std::string sprite;  // asset name, e.g. "ui/panel"
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: from the left edge; Radial360: clockwise from the top. Kept in 0..1 by
    /// SetFillAmount; a value written directly outside 0..1 is drawn clamped.
    float fillAmount = 1;
    bool preserveAspect = false;  // drawn whole at the sprite's aspect ratio, fitted inside the rectangle
    /// Drawn at the sprite's aspect ratio covering the whole rectangle, cropped to it (full-screen
    /// pictures on any screen shape). An image without a sprite is a flat colour of any shape.
    bool envelopeAspect = false;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    /// Sizes the rectangle to the sprite's own size in canvas units (SpriteSizes; 100 × 100 for
    /// a sprite nobody registered). Logs and does nothing without a RectTransform.
    void SetNativeSize();

    // What the renderer draws.
    /// The fill that is drawn: fillAmount clamped to 0..1, and 1 for a Simple image.
    float VisibleFill() const;
    /// The part of `rect` that is drawn: for a horizontal fill the left VisibleFill() of it, for
    /// everything else the whole rect. Works for local (y up) and screen (y down) rectangles alike.
    Rect FilledRect(Rect rect) const;
    /// For a radial fill: the drawn sector runs clockwise from the top (0 degrees) to this angle,
    /// 0..360 degrees. 360 for anything that is not a radial fill.
    float RadialEndAngle() const;
};
