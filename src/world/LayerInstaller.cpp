#include "world/LayerInstaller.h"

#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"
#include "world/LayerController.h"

void LayerInstaller::OnCreate() {
    if (!spriteRenderer) spriteRenderer = object().GetScript<SpriteRenderer>();
}

void LayerInstaller::OnUpdate() {
    if (!spriteRenderer || !object().hasChanged) return;
    spriteRenderer->sortingOrder =
        LayerController::OrderOf(LayerController::GetLayer(object().worldPosition().y));
}
