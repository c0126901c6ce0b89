#pragma once

#include <string>

#include "platform/Rect.h"
#include "platform/Script.h"
#include "platform/Vec2.h"

class Canvas;

/// The layout of a UI element inside its parent's rectangle, in canvas units (see Canvas).
/// The element's anchor box is anchorMin..anchorMax (fractions of the parent rectangle); its own
/// rectangle is that box grown by `sizeDelta`, placed with its `pivot` at the anchor point (the
/// anchor box's point at `pivot`) offset by the object's localPosition (x, y). The object's
/// localScale scales it about its pivot (window animations use it). Rotation is not applied.
/// A parent without a RectTransform (a plain grouping object) passes its parent's rectangle on.
class RectTransform : public Script {
public:
    /// A new object under `parent` with a rectangle of `size` anchored, and pivoted, at `anchor` of
    /// the parent's rectangle, offset by `offset` canvas units (anchor (0.5, 0.5): centred).
    static SceneObject* CreateAnchored(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 offset,
                                       Vec2 size);
    /// A new object under `parent` whose rectangle fills the parent's.
    static SceneObject* CreateStretched(const std::string& name, SceneObject* parent);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // canvas units; the size itself when both anchors are equal

    /// Where an element lies: `localRect` in its own space, mapped to canvas space (canvas units,
    /// origin at the lower-left of the screen, y up) as canvasPoint = offset + localPoint * scale.
    struct Placement {
        Canvas* canvas = nullptr;  // nullptr: not under a canvas, nothing else is meaningful
        Rect localRect;
        Vec2 offset;
        Vec2 scale{1, 1};
    };

    /// Width and height in canvas units (before localScale).
    Vec2 size() const;
    void SetSize(Vec2 s);  // sets sizeDelta so the rectangle has this size
    /// The element's rectangle in its own local space (pivot at the origin), canvas units, y up.
    Rect localRect() const;
    /// The element's rectangle on the screen in pixels (x right, y down from the top-left: x, y is
    /// the upper-left corner). Empty when the element is not under a canvas.
    Rect ScreenRect() const;
    /// Screen pixels (y down) to a point in this rectangle's local space (canvas units, y up,
    /// pivot at origin). Returns false when the element is not under a canvas or is scaled to 0.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;

    /// The placement of any UI object (with or without a RectTransform of its own).
    static Placement PlacementOf(const SceneObject& object);
    /// The screen rectangle (pixels, upper-left, y down) of a placement.
    static Rect ToScreen(const Placement& placement);
};
