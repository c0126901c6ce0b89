#pragma once

#include "platform/Ref.h"
#include "platform/Script.h"
#include "world/TypeBonus.h"

class SpriteRenderer;

/// A pickup. A `random` kind is settled once when the pickup first becomes active; crystals
/// survive that moment only one time in ten.
class Bonus : public Script {
public:
    SpriteRenderer* spriteRenderer = nullptr;    // layout value
    TypeBonus type = TypeBonus::money;           // layout value; overwritten once if random
    bool isMagnitude = false;                    // being pulled by the magnet (StartMagnitude)
    Ref<SceneObject> targetMagnit;               // what it flies to while pulled (null once gone)
    static constexpr float speedMagnitude = 20;  // world units per second

    /// Called by the magnet zone: fly to `target` from now on (also after the magnet ends).
    void StartMagnitude(SceneObject* target);

    /// First activation: settle a random kind, then keep a crystal with probability 1/10.
    void OnFirstEnable() override;
    /// Each frame (paused or not): fly toward the target at speedMagnitude while pulled. A pickup
    /// not pulled sleeps (off the update pass) until StartMagnitude.
    void OnUpdate() final;
};
