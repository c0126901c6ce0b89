#pragma once

#include "platform/Rect.h"
#include "platform/Script.h"
#include "platform/Vec2.h"

/// The layout of a UI element inside its parent's rectangle, in canvas units (see Canvas).
/// The element's anchor box is anchorMin..anchorMax (fractions of the parent rectangle); its own
/// rectangle is that box grown by `sizeDelta`, placed with its `pivot` at the anchor point offset by
/// the object's localPosition (x, y). The object's localScale scales it about its pivot (window
/// animations use it).
class RectTransform : public Script {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    /// Width and height in canvas units.
    Vec2 size() const;
    void SetSize(Vec2 s);  // sets sizeDelta so the rectangle has this size
    /// The element's rectangle in its own local space (pivot at the origin), canvas units, y up.
    Rect localRect() const;
    /// The element's rectangle on the screen in pixels (x right, y down from the top-left).
    Rect ScreenRect() const;
    /// Screen pixels (y down) to a point in this rectangle's local space (canvas units, y up,
    /// pivot at origin). Returns false when the element is not under a canvas.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;
};
