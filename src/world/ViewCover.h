#pragma once

#include "platform/Script.h"

class SpriteRenderer;

/// Keeps a picture that travels with the camera (a full-screen effect overlay) covering the whole
/// view at the picture's own aspect ratio, whatever the screen's shape: it is cropped at the view's
/// edges, never stretched.
class ViewCover : public Script {
public:
    SpriteRenderer* target = nullptr;  // layout value
    float aspect = 16.0f / 9.0f;       // layout value: the picture's width over its height
    float viewHeight = 10;             // world units the view shows from bottom to top

    /// Creation and each frame: the target's size covers the view of the current screen.
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Fit();
};
