#pragma once

#include <vector>

#include "platform/Script.h"

/// A full-screen rain particle effect. Intensity 0 is dry, 1 is a downpour. The drops themselves
/// are the renderer's business (they use their own random numbers, never the game's).
class RainEffect : public Script {
public:
    float intensity = 0;  // 0..1
    /// Clamps to 0..1 (a value out of range is not an error: it saturates).
    void SetIntensity(float value) { intensity = value < 0 ? 0 : (value > 1 ? 1 : value); }

    ~RainEffect() override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Every created, not yet destroyed rain effect, in creation order.
    static const std::vector<RainEffect*>& All();
};
