#pragma once

#include "platform/Routine.h"
#include "platform/Script.h"

class SpriteRenderer;

/// An oil slick: it slows the character while touched (the character reads this marker).
/// A static slick lies for good; a dropped one fades in per frame, lies 1.5 s, fades out and
/// is destroyed. Its box stays on throughout.
class Oil : public Script {
public:
    bool isStaticOil = true;                    // layout value: false for slicks dropped by a drone
    SpriteRenderer* spriteRenderer = nullptr;   // found at creation
    static constexpr float speedSurge = 0.04f;  // alpha change per frame while fading

    /// Creation: a dropped slick starts transparent and runs its fade routine.
    void OnCreate() override;

private:
    Routine Surge();
};
