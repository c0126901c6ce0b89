#pragma once

#include "platform/Script.h"
#include "platform/Vec2.h"

/// The view onto the world: centred on its object's world position, `orthographicSize` world units
/// above and below the centre; the width follows the screen's aspect ratio.
class Camera : public Script {
public:
    float orthographicSize = 5;

    ~Camera() override;

    /// The camera the renderer draws with: the most recently created live one, or nullptr.
    static Camera* main();
    /// Pixels per world unit on a screen `screenHeight` pixels tall.
    float PixelsPerUnit(int screenHeight) const { return screenHeight / (2.0f * orthographicSize); }
    /// World point to screen pixels (x right, y down from the top-left) and back.
    Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
    Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;

    void OnCreate() override;
    void OnDestroy() override;
};
