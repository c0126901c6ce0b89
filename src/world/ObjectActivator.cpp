#include "world/ObjectActivator.h"

#include <functional>
#include <utility>

#include "core/GameController.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"
#include "world/Moving.h"

void ObjectActivator::OnCreate() {
    if (!colider) colider = object().GetScript<Collider>();
}

void ObjectActivator::OnTriggerBegin(Collider& /*other*/) {
    if (fired_) return;
    fired_ = true;
    // Each action is moved out while it runs (no copy, so nothing allocated) and put back after,
    // so that an action that changes the list (or destroys this room) never runs from a freed slot.
    // Actions added meanwhile are not run, as with a copy.
    const size_t n = onEnterActions.size();
    for (size_t i = 0; i < n && i < onEnterActions.size(); ++i) {
        std::function<void()> action = std::move(onEnterActions[i]);
        if (action) action();
        if (i < onEnterActions.size() && !onEnterActions[i]) onEnterActions[i] = std::move(action);
    }
    if (colider) colider->SetEnabled(false);
}

void ObjectActivator::CallInvestigator() {
    if (GameController::instance) GameController::instance->SpawnInvestigator();
}

void ObjectActivator::CallOilDrone() {
    if (GameController::instance) GameController::instance->SpawnOilDrone();
}

void ObjectActivator::ActivateMoteEnemysMove() {
    for (auto& mover : movingEnemys)
        if (Moving* m = mover.get()) m->isActivate = true;
}

void ObjectActivator::ActivateEnemysMoveWithDelay(float delay) {
    if (movingEnemys.empty()) return;
    StartRoutine(WakeWithDelay(delay));
}

Routine ObjectActivator::WakeWithDelay(float delay) {
    // Waits count frame time, paused or not; a mover destroyed meanwhile is skipped.
    for (size_t i = 0; i < movingEnemys.size(); ++i) {
        if (Moving* m = movingEnemys[i].get()) m->isActivate = true;
        co_await WaitSeconds{delay};
    }
}
