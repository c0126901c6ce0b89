#include "world/Gun.h"

#include "core/GlobalValues.h"
#include "core/UpgradeTables.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "screens/Sound.h"
#include "screens/Tutorial.h"

float Gun::GetTime(int level) {
    return UpgradeTables::GunDelay(level);
}

void Gun::OnCreate() {
    if (btnShot) {
        btnShot->SetInteractable(true);
        btnShot->object().SetActive(!isAutoShot);  // the button shows exactly while auto fire is off
    }
    ready_ = true;
    timeDelay = GetTime(GlobalValues::gunTimeAdd);
}

bool Gun::Ready() const {
    return btnShot ? btnShot->interactable() : ready_;
}

void Gun::Shot() {
    Sound::Play(SoundEffect::shot);
    // No parent: the bullet flies on its own and does not travel with the camera.
    SceneObject::Instantiate(prefBullet, nullptr, object().worldPosition(), object().worldRotation());
    if (btnShot) btnShot->SetInteractable(false);
    ready_ = false;
    StartRoutine(Cooldown());
    if (Tutorial::isTutorOn && Tutorial::numStep == 2) Tutorial::CompleteStep();
}

Routine Gun::Cooldown() {
    // Frame time, paused or not: a pause does not hold the button back.
    co_await WaitSeconds{timeDelay};
    if (btnShot) btnShot->SetInteractable(true);
    ready_ = true;
}

void Gun::ChangeAuto() {
    isAutoShot = !isAutoShot;
    if (btnShot) btnShot->object().SetActive(!isAutoShot);
}

void Gun::OnUpdate() {
    if (GlobalValues::isPause) return;
    if (Input::GetKeyDown(Input::Key::Space) && Ready()) Shot();
    if (isAutoShot) {
        // Automatic fire keeps its own count and ignores the button's cooldown flag.
        timeCur += FrameClock::deltaTime;
        if (timeCur > timeDelay) {
            timeCur = 0;
            Shot();
        }
    }
}
