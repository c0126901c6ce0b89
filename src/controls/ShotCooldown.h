#pragma once

#include "platform/Script.h"

class Gun;
class Image;

/// Shows the gun's cooldown on the shot button as a radial fill: full right after a shot, it
/// empties clockwise over the gun's delay and is gone when the button is ready again. It watches
/// the button's interactable flag, which is the gun's cooldown, and counts frame time as the
/// gun's wait does (a pause does not hold it).
class ShotCooldown : public Script {
public:
    Gun* gun = nullptr;     // layout value: the gun whose btnShot is watched
    Image* fill = nullptr;  // layout value: a radial fill over the button's face

    /// Each frame: restarts at full when the button turns non-interactable, then empties.
    void OnUpdate() override;

    float left() const { return left_; }  // seconds of cooldown shown

private:
    float left_ = 0;
    bool wasReady_ = true;
};
