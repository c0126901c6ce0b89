#pragma once

#include <vector>

#include "platform/Script.h"
#include "platform/Vec2.h"

/// The root of a UI tree, drawn over the world in hierarchy order. Its children lay out in a
/// reference canvas of `referenceResolution` units scaled to the screen by height, so one UI unit
/// is screenHeight / referenceResolution.y pixels. Canvases draw in `sortingOrder`.
class Canvas : public Script {
public:
    Vec2 referenceResolution{2560, 1440};
    int sortingOrder = 0;

    /// Pixels per UI unit for the current screen.
    float ScaleFactor() const;
    /// Canvas size in UI units for the current screen (width follows the aspect ratio).
    Vec2 CanvasSize() const;

    void OnCreate() override;
    void OnDestroy() override;
    static const std::vector<Canvas*>& All();
};
