#include "world/ObjectActivator.h"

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
    // A copy: an action may change the list it came from (or destroy this room).
    std::vector<std::function<void()>> actions = onEnterActions;
    for (auto& action : actions)
        if (action) action();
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
