#pragma once

#include <vector>

#include "platform/Script.h"
#include "platform/Vec2.h"

class SceneObject;

/// The root of a UI tree, drawn over the world in hierarchy order. Its children lay out in a
/// reference canvas of `referenceResolution` units scaled to the screen by height, so one UI unit
/// is screenHeight / referenceResolution.y pixels. A canvas always covers the whole screen (its own
/// RectTransform, if any, is ignored). Canvases draw in `sortingOrder`, ties in creation order.
class Canvas : public Script {
public:
    Vec2 referenceResolution{2560, 1440};  // canvas units
    int sortingOrder = 0;                  // higher draws later (on top)

    /// Pixels per UI unit for the current screen (Device::Current()).
    float ScaleFactor() const;
    /// Canvas size in UI units for the current screen (width follows the aspect ratio).
    Vec2 CanvasSize() const;

    ~Canvas() override;
    void OnCreate() override;
    void OnDestroy() override;
    /// Every created, not yet destroyed canvas, in creation order.
    static const std::vector<Canvas*>& All();
    /// Every UI object that is active in the hierarchy, in draw order (the first is drawn first,
    /// the last is on top): canvases by sortingOrder, each canvas's tree depth-first with a parent
    /// before its children. A canvas nested in another is listed with its own sortingOrder, not
    /// inside its parent's tree. The renderer draws in this order; pointer hits test it backwards.
    static void CollectDrawOrder(std::vector<SceneObject*>& out);
};
