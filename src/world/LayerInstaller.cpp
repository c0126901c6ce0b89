/*
 * Sets one sprite's sorting order from its height, then drops out of updates while the object
 * stays put.
 */
#include "world/LayerInstaller.h"

#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"
#include "world/LayerController.h"

void LayerInstaller::OnCreate() {
    if (!spriteRenderer) spriteRenderer = object().GetScript<SpriteRenderer>();
}

void LayerInstaller::OnUpdate() {
    if (!spriteRenderer || !object().hasChanged) return;
    uint64_t stamp = object().worldTransformStamp();
    // A placedAt_ of 0 means no order was set yet, so the first pass never sleeps.
    if (stamp == placedAt_ && placedAt_ != 0) {
        SleepUpdateUntilMoved();  // the order set last time still holds
        return;
    }
    placedAt_ = stamp;
    spriteRenderer->sortingOrder =
        LayerController::OrderOf(LayerController::GetLayer(object().worldPosition().y));
}
