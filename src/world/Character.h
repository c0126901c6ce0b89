#pragma once

#include <functional>
#include <vector>

#include "platform/Routine.h"
#include "platform/Script.h"
#include "world/TypeBonus.h"

class Animator;
class CharColider;
class CharacterLayer;
class Collider;
class Magnitude;
class SceneObject;

/// The player's figure. It eases toward the cursor every frame, reacts to the contacts its body
/// relay reports (hazards hurt, pickups are collected, oil slows it) and owns the timed effects:
/// magnet, shield, speed pickup, slow time and the blink of protection after a hit. Health and
/// coins belong to the run controller, reached through the two callbacks.
/// Positions are local to the holder that travels with the camera.
class Character : public Script {
public:
    // Layout values.
    std::vector<SceneObject*> skinCat;       // one per skin 0..10; exactly one is active
    CharColider* charColider = nullptr;      // the body's contact relay
    ::Magnitude* magnit = nullptr;           // magnet zone; its object is active while the magnet runs
    Animator* shield = nullptr;              // blink animation (clip "Shield") on the shield object
    SceneObject* upSpeed = nullptr;          // speed-pickup visual
    SceneObject* badScreenEffect = nullptr;  // overlay the run controller shows during bad/reverse control
    SceneObject* cursor = nullptr;           // the cursor the character follows
    float speed = 1;                         // follow rate: fraction of the gap closed per second

    // Set at creation or by the run controller.
    std::function<void(float)> GetDamage;     // health points; empty = hits are ignored
    std::function<void(TypeBonus)> GetBonus;  // empty = pickups are ignored
    Animator* animator = nullptr;             // of the active skin
    CharacterLayer* charLayer = nullptr;      // of the active skin

    /// The character's own object, for hazards that chase it.
    static inline SceneObject* trans = nullptr;
    /// Told of every hazard that hurts the character, just before the damage is dealt (the
    /// balance tool learns from it what killed the cat). Empty: nobody listens.
    static inline std::function<void(const SceneObject& hazard)> onHazardHit;

    /// Effect starts from a pickup (called by the run controller's bonus dispatch).
    void StartMagnit();
    void StartShield();
    void StartSpeedPickup();
    void StartSlow();
    /// Effect starts from a power-up button; each plays sound 5 first.
    void StartActiveMagnit();
    void StartActiveShield();
    void StartActiveSlow();
    /// The 2-second blink with protection after a hit or a continue.
    Routine Invulnerability();
    /// Animation speed of the skin: 0 while paused, 1 otherwise.
    void StopAnim();
    void ResumeAnim();

    /// Seconds of a power-up button press for an upgrade level: 10, 15, 20, 30, 60 for 1..5, else 0.
    static float GetTimeActiveTimeBonus(int bonusID);

    // Read-only views of the effect state (HUD, tests, the run summary).
    bool IsProtected() const { return isProtected; }
    bool MagnitIsActive() const { return magnitIsActive; }
    bool ShieldIsActive() const { return shieldIsActive; }
    bool SlowIsActive() const { return slowIsActive; }
    bool SpeedPickupIsActive() const { return curTimeSpeedPickup != 0; }
    float CurTimeMagnit() const { return curTimeMagnit; }
    float CurTimeShield() const { return curTimeShield; }
    float CurTimeSlow() const { return curTimeSlow; }
    float CurTimeSpeedPickup() const { return curTimeSpeedPickup; }

    /// Creation: connects the relay, reads the upgrade durations, shows the selected skin.
    void OnCreate() override;
    /// Each frame, also while paused: ease toward the cursor.
    void OnUpdate() override;
    void OnDestroy() override;
    ~Character() override;

    /// Contact handlers connected to the body relay.
    void ColiderEnter2D(Collider& col);
    void ColiderExit2D(Collider& col);

private:
    Routine Magnitude();
    Routine Shield();
    Routine SpeedPickup();
    Routine Slow();
    void SetActiveSkin();
    void SetSkinAlpha(float alpha);

    bool isProtected = false;
    float baseMagnitTime = 10;
    float curTimeMagnit = 10;
    bool magnitIsActive = false;
    float magnitActiveTime = 0;
    float baseShieldTime = 10;
    float curTimeShield = 10;
    bool shieldIsActive = false;
    float shieldActiveTime = 0;
    float baseSpeedPickupTime = 10;
    float curTimeSpeedPickup = 0;
    float baseSlowTime = 10;
    float curTimeSlow = 10;
    bool slowIsActive = false;
    float slowActiveTime = 0;
};
