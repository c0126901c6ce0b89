#pragma once

#include <vector>

#include "platform/Script.h"

class RawImage;
class SceneObject;

/// Scrolls a repeating background texture, unless the run is paused.
class Parallax : public Script {
public:
    RawImage* rawImage = nullptr;  // layout value
    float speed = 0;               // layout value: texture widths per second

    /// Each frame unless paused: the texture rectangle's x grows by speed × frame time.
    void OnUpdate() override;

    /// Builds the play scene's three background layers (far, mid, near) as full-screen raw images
    /// under `canvasParent` (a canvas object), farthest first, each with its Parallax. Each layer
    /// is one screen tall and repeats sideways at its own aspect ratio; the moon hangs over the far
    /// layer at a fixed place.
    static std::vector<Parallax*> BuildBackground(SceneObject* canvasParent);
};
