#include "world/Oil.h"

#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"

void Oil::OnCreate() {
    if (!spriteRenderer) spriteRenderer = object().GetScript<SpriteRenderer>();
    if (!spriteRenderer || isStaticOil) return;
    spriteRenderer->color = Color::White(0);
    StartRoutine(Surge());
}

Routine Oil::Surge() {
    // Fades step per frame, not per second, and ignore the pause flag; the box stays on throughout.
    while (spriteRenderer->color.a < 1) {
        spriteRenderer->color = Color::White(spriteRenderer->color.a + speedSurge);
        co_await WaitFrame{};
    }
    co_await WaitSeconds{1.5f};
    while (spriteRenderer->color.a > 0) {
        spriteRenderer->color = Color::White(spriteRenderer->color.a - speedSurge);
        co_await WaitFrame{};
    }
    SceneObject::Destroy(&object());
}
