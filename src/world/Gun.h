#pragma once

#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/Script.h"

class Button;

/// The character's gun. Bullets leave from this object's world position, flying right. A shot
/// comes from the shot button, the space key or the automatic timer; after each shot the button
/// stays non-interactable for `timeDelay` seconds, and that flag is the cooldown the key respects.
class Gun final : public Script {
public:
    // Layout values.
    Button* btnShot = nullptr;  // its interactable flag is the cooldown flag; shown while auto fire is off
    Prefab prefBullet;          // spawned at the gun, with no parent
    bool isAutoShot = false;    // automatic fire every timeDelay seconds of unpaused time

    float timeDelay = 5;  // seconds between shots; set at creation from the gun-delay upgrade
    float timeCur = 0;    // seconds of unpaused time toward the next automatic shot

    /// Fires one bullet: sound 6, bullet, button cooldown, tutorial step 2.
    void Shot();
    /// Toggles automatic fire; the shot button is shown exactly while it is off.
    void ChangeAuto();
    /// Cooldown for a gun-delay upgrade level: 4.5 .. 2.5 s for 1..5, 5 s otherwise.
    static float GetTime(int level);

    /// Creation: the button is ready and the cooldown comes from the upgrade level.
    void OnCreate() override;
    /// Each frame unless paused: space key (if ready) and the automatic timer.
    void OnUpdate() override;

private:
    Routine Cooldown();
    /// Whether a key shot may fire now: the button's flag, or our own when there is no button.
    bool Ready() const;
    bool ready_ = true;
};
