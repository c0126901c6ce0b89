/*
 * Re-sorts all sprites of a skin together after it moves.
 */
#include "world/CharacterLayer.h"

#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"
#include "world/LayerController.h"

void CharacterLayer::OnUpdate() {
    if (!object().hasChanged) return;
    // At y 0.5 the band is 2, so a part with baseLayer 3 gets 300 - 12 + 3 = 291.
    int layer = LayerController::GetLayer(object().worldPosition().y);
    for (auto* list : {&spriteElement, &additionalSpriteElement})
        for (const ElementCharacter& e : *list)
            if (e.spriteRenderer)
                e.spriteRenderer->sortingOrder = LayerController::OrderOf(layer, e.baseLayer);
}
