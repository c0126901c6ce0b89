/*
 * Moves the player's figure toward the cursor and turns contacts into damage, pickups, slowdowns
 * and timed effects. The relay's contacts arrive in ColiderEnter2D, which calls out through
 * GetDamage and GetBonus; pickups and buttons then come back in through the Start methods. Each
 * start either launches a routine or changes the timer that the running routine reads, so a repeat
 * needs no second routine. The shield shares speedCamPickup with the speed pickup and isProtected
 * with the hit blink, so a change to one effect must be checked against the other.
 */
#include "world/Character.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "core/UpgradeTables.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "screens/Sound.h"
#include "world/Bonus.h"
#include "world/CharColider.h"
#include "world/CharacterLayer.h"
#include "world/Enemy.h"
#include "world/Magnitude.h"
#include "world/Oil.h"

float Character::GetTimeActiveTimeBonus(int bonusID) {
    return UpgradeTables::Duration(bonusID);
}

void Character::OnCreate() {
    trans = &object();
    if (charColider) {
        charColider->OnEnter = [this](Collider& col) { ColiderEnter2D(col); };
        charColider->OnExit = [this](Collider& col) { ColiderExit2D(col); };
    }
    // The timers that count down start full, because a pickup start launches its routine without
    // setting them.
    curTimeMagnit = baseMagnitTime;
    magnitActiveTime = GetTimeActiveTimeBonus(GlobalValues::magnitAdd);
    shieldActiveTime = GetTimeActiveTimeBonus(GlobalValues::invulnerabilityAdd);
    slowActiveTime = GetTimeActiveTimeBonus(GlobalValues::slowTimeAdd);
    curTimeSpeedPickup = 0;
    curTimeShield = baseShieldTime;
    curTimeSlow = baseSlowTime;
    SetActiveSkin();
}

void Character::SetActiveSkin() {
    int32_t index = PreferenceStore::Current().GetInt(PrefsName::currentSkin, 0);
    if (index < 0 || index >= static_cast<int32_t>(skinCat.size())) {
        // Only the shop writes this key; a bad value must not index past the skins.
        Log::Error("CHARACTER: stored CurrentSkin " + std::to_string(index) + " is not a skin (0.." +
                   std::to_string(static_cast<int>(skinCat.size()) - 1) + "), showing skin 0");
        index = 0;
    }
    for (SceneObject* skin : skinCat)
        if (skin) skin->SetActive(false);
    // An empty list still arrives here with index 0, so it is caught before the indexing below.
    if (skinCat.empty() || !skinCat[static_cast<size_t>(index)]) return;
    SceneObject* skin = skinCat[static_cast<size_t>(index)];
    animator = skin->GetScriptInChildren<Animator>();
    skin->SetActive(true);
    charLayer = skin->GetScriptInChildren<CharacterLayer>();
}

void Character::OnUpdate() {
    if (!cursor) return;
    Vec3 c = cursor->localPosition();
    Vec3 p = object().localPosition();
    Vec3 target(c.x, c.y, p.z);
    float gap = (target - p).Length();
    // The step shrinks with the gap: 4 units away at speed 1 and a 0.02 s frame, it moves 0.08
    // units.
    object().SetLocalPosition(Vec3::MoveTowards(p, target, gap * speed * FrameClock::deltaTime));
}

void Character::OnDestroy() {
    // Cleared only if it still points here, so a character created later keeps its own entry.
    if (trans == &object()) trans = nullptr;
}

Character::~Character() {
    if (trans && trans->GetScript<Character>() == this) trans = nullptr;
}

void Character::ColiderEnter2D(Collider& col) {
    SceneObject& other = col.object();
    Enemy* enemy = other.GetScript<Enemy>();
    // A protected character falls through to the pickup and oil checks, so an object that is only
    // a hazard does nothing to it.
    if (!isProtected && enemy) {
        if (GetDamage && !GlobalValues::isPause) {
            Sound::Play(SoundEffect::hit);
            if (onHazardHit) onHazardHit(other);
            GetDamage(enemy->damage);
            StartRoutine(Invulnerability());
        }
        return;
    }
    if (Bonus* bonus = other.GetScript<Bonus>(); bonus && GetBonus) {
        GetBonus(bonus->type);
        other.SetActive(false);
        return;
    }
    // The factor is applied per contact, so it stacks: from 1, two overlapping patches give 1/9,
    // and each exit takes one factor back out.
    if (other.GetScript<Oil>()) speed = speed / 3;
}

void Character::ColiderExit2D(Collider& col) {
    if (col.object().GetScript<Oil>()) speed = speed * 3;
}

// Pickup starts. A running effect is prolonged (slow time is reset to a full period instead).

void Character::StartMagnit() {
    if (!magnitIsActive) {
        StartRoutine(Magnitude());
    } else {
        curTimeMagnit += baseMagnitTime;
    }
}

void Character::StartShield() {
    if (!shieldIsActive) {
        StartRoutine(Shield());
    } else {
        curTimeShield += baseShieldTime;
    }
}

void Character::StartSpeedPickup() {
    if (curTimeSpeedPickup == 0) {
        StartRoutine(SpeedPickup());
    } else {
        // This timer counts up and zero also means idle; setting it back gives the running routine
        // a whole period again.
        curTimeSpeedPickup = 0;
    }
}

void Character::StartSlow() {
    if (!slowIsActive) {
        StartRoutine(Slow());
    } else {
        curTimeSlow = baseSlowTime;
    }
}

// Button starts: the upgrade's duration, added on top when the effect already runs.

void Character::StartActiveMagnit() {
    Sound::Play(SoundEffect::powerUp);
    if (!magnitIsActive) {
        // Set before the routine starts, replacing the base time kept there for pickups; a
        // duration of 0 ends the effect at its first loop check.
        curTimeMagnit = magnitActiveTime;
        StartRoutine(Magnitude());
    } else {
        curTimeMagnit += magnitActiveTime;
    }
}

void Character::StartActiveShield() {
    Sound::Play(SoundEffect::powerUp);
    if (!shieldIsActive) {
        curTimeShield = shieldActiveTime;
        StartRoutine(Shield());
    } else {
        curTimeShield += shieldActiveTime;
    }
}

void Character::StartActiveSlow() {
    Sound::Play(SoundEffect::powerUp);
    if (!slowIsActive) {
        curTimeSlow = slowActiveTime;
        StartRoutine(Slow());
    } else {
        curTimeSlow += slowActiveTime;
    }
}

// Timed effects. Each timer stands still while the run is paused; the routine itself keeps
// stepping every frame.

Routine Character::Magnitude() {
    if (magnit) magnit->object().SetActive(true);
    magnitIsActive = true;
    while (curTimeMagnit > 0) {
        if (!GlobalValues::isPause) curTimeMagnit -= FrameClock::deltaTime;
        co_await WaitFrame{};
    }
    if (magnit) magnit->object().SetActive(false);
    magnitIsActive = false;
    // Refilled for the next pickup start, which relies on finding the base time here.
    curTimeMagnit = baseMagnitTime;
}

Routine Character::Shield() {
    if (shield) {
        shield->Rewind("Shield");
        shield->object().SetActive(true);
    }
    shieldIsActive = true;
    isProtected = true;
    GameController::speedCamPickup = 1.25f;
    while (curTimeShield > 0) {
        if (!GlobalValues::isPause) curTimeShield -= FrameClock::deltaTime;
        if (shield) {
            if (curTimeShield < 2) {
                // The blink warns that the shield is about to end.
                if (!shield->IsPlaying() || shield->currentClip() != "Shield") shield->Play("Shield");
            } else {
                // Prolonging the shield during the blink leads back here, and stopping mid-clip
                // could leave the colour partway, so white is restored.
                if (shield->target) shield->target->color = Color::White();
                shield->Stop();
            }
        }
        co_await WaitFrame{};
    }
    if (shield) shield->object().SetActive(false);
    isProtected = false;
    shieldIsActive = false;
    curTimeShield = baseShieldTime;
    // The speed pickup sets the same factor, so it stays at 1.25 while that effect runs, and
    // SpeedPickup resets it at its own end.
    if (curTimeSpeedPickup == 0) GameController::speedCamPickup = 1;
}

Routine Character::SpeedPickup() {
    if (upSpeed) upSpeed->SetActive(true);
    GameController::speedCamPickup = 1.25f;
    while (curTimeSpeedPickup < baseSpeedPickupTime) {
        if (!GlobalValues::isPause) curTimeSpeedPickup += FrameClock::deltaTime;
        co_await WaitFrame{};
    }
    if (upSpeed) upSpeed->SetActive(false);
    curTimeSpeedPickup = 0;
    // Mirrors the check in Shield: whichever of the two effects ends last restores normal speed.
    if (!shieldIsActive) GameController::speedCamPickup = 1;
}

Routine Character::Slow() {
    slowIsActive = true;
    // Camera travel and Moving objects multiply by this factor; bullets do not.
    GameController::speedSlow = 0.8f;
    while (curTimeSlow > 0) {
        if (!GlobalValues::isPause) curTimeSlow -= FrameClock::deltaTime;
        co_await WaitFrame{};
    }
    curTimeSlow = baseSlowTime;
    GameController::speedSlow = 1;
    slowIsActive = false;
}

// Five rounds of 0.2 s faded and 0.2 s solid add up to 2 seconds, with no check for a pause.
Routine Character::Invulnerability() {
    isProtected = true;
    for (int i = 0; i < 5; ++i) {
        SetSkinAlpha(0.5f);
        co_await WaitSeconds{0.2f};
        SetSkinAlpha(1.0f);
        co_await WaitSeconds{0.2f};
    }
    // Two blinks may overlap (a hit, then a continue): the first to end clears the protection.
    if (!shieldIsActive) isProtected = false;
}

void Character::SetSkinAlpha(float alpha) {
    // Parts in additionalSpriteElement are not touched, so attachments stay solid during the
    // blink.
    if (!charLayer) return;
    for (const ElementCharacter& e : charLayer->spriteElement)
        if (e.spriteRenderer) e.spriteRenderer->color = Color::White(alpha);
}

void Character::StopAnim() {
    if (animator) animator->speed = 0;
}

void Character::ResumeAnim() {
    if (animator) animator->speed = 1;
}
