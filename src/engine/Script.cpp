/*
 * Ties a script to the Engine, which runs its routines and repeating calls, and tracks whether its
 * update sleeps. SleepUpdateUntilMoved also raises the sleeper count on the owning object and its
 * ancestors, which SceneObject uses to find the scripts to wake.
 */
#include "platform/Script.h"

#include "engine/Engine.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"

Script::~Script() = default;

void Script::SetEnabled(bool on) {
    // A script not started yet stays queued; RunPendingStarts starts it once it is enabled.
    if (on == enabled_) return;
    enabled_ = on;
    if (contactBox_)
        if (ContactSystem* cs = ContactSystem::Current())
            cs->MarkChanged(static_cast<const Collider&>(*this));
}

bool Script::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Script::StartRoutine(Routine routine) {
    Engine::Get().StartRoutine(this, std::move(routine), false);
}

void Script::StopAllRoutines() {
    Engine::Get().StopRoutines(this, true, false);
}

namespace {
// Takes fn by value because the coroutine outlives the InvokeRepeating call. The loop has no end
// condition, and each wait begins after fn returns.
Routine RepeatEvery(std::function<void()> fn, float firstDelay, float interval) {
    co_await WaitSeconds{firstDelay};
    for (;;) {
        fn();
        co_await WaitSeconds{interval};
    }
}
}  // namespace

void Script::InvokeRepeating(std::function<void()> fn, float firstDelay, float interval) {
    Engine::Get().StartRoutine(this, RepeatEvery(std::move(fn), firstDelay, interval), true);
}

void Script::CancelInvoke() {
    Engine::Get().StopRoutines(this, false, true);
}

std::shared_ptr<bool> Script::aliveToken() const {
    return object_ ? object_->aliveToken() : nullptr;
}

void Script::SleepUpdate() {
    if (updateAsleep_ || !hasUpdate_ || state_.destroyed || !Engine::Exists()) return;
    updateAsleep_ = true;
    Engine::Get().SetUpdateAsleep(*this, true);
}

void Script::SleepUpdateUntilMoved() {
    SleepUpdate();
    // SleepUpdate may have declined, and a repeated call must not count the script twice.
    if (!updateAsleep_ || wakesOnMove_) return;
    wakesOnMove_ = true;
    object_->EngineCountMoveSleepers(1);
}

void Script::WakeUpdate() {
    if (!updateAsleep_) return;
    updateAsleep_ = false;
    // Takes back exactly the one count added by SleepUpdateUntilMoved, even when no Engine exists
    // any more.
    if (wakesOnMove_) {
        wakesOnMove_ = false;
        object_->EngineCountMoveSleepers(-1);
    }
    if (Engine::Exists()) Engine::Get().SetUpdateAsleep(*this, false);
}
