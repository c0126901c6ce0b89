#pragma once

#include "platform/Script.h"

class Image;

/// The health bar: a filled image that eases toward its target fill.
class HealthBar : public Script {
public:
    Image* currentHP = nullptr;  // layout value; filled horizontally, fill 0..1
    float curValue = 1;          // target fill
    float speedChange = 0.01f;   // fill change per frame

    /// Sets the target fill (health / maximum health; may leave 0..1, the fill never does).
    void ChangeHP(float changed) { curValue = changed; }

    /// Each frame: step the fill by speedChange toward curValue until within 0.005 of it.
    void OnUpdate() override;
};
