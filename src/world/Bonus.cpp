/*
 * Settles a pickup's kind on first activation and, once the magnet has claimed it, moves it toward
 * the target. While isMagnitude is false an update puts the object to sleep, so StartMagnitude has
 * to wake it as well as set the flag.
 */
#include "world/Bonus.h"

#include <cstddef>

#include "core/GameController.h"
#include "platform/FrameClock.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"

void Bonus::StartMagnitude(SceneObject* target) {
    isMagnitude = true;
    targetMagnit = target;
    WakeUpdate();
}

void Bonus::OnFirstEnable() {
    if (type == TypeBonus::random) {
        type = static_cast<TypeBonus>(Random::Range(0, 9));
        GameController* gc = GameController::instance;
        auto index = static_cast<size_t>(type);
        if (spriteRenderer && gc && index < gc->bonusSprite.size())
            spriteRenderer->sprite = gc->bonusSprite[index];
    }
    // Tested after the random choice, so a random pickup that became a crystal can vanish too.
    if (type == TypeBonus::crystal && Random::Range(0, 10) != 0) object().SetActive(false);
}

void Bonus::OnUpdate() {
    if (!isMagnitude) {
        SleepUpdate();
        return;
    }
    SceneObject* target = targetMagnit.get();
    if (!target) return;
    Vec3 p = object().worldPosition();
    Vec3 t = target->worldPosition();
    // The pickup keeps its own z; a frame of 0.02 seconds allows a step of 0.4 units.
    object().SetWorldPosition(
        Vec3::MoveTowards(p, Vec3(t.x, t.y, p.z), speedMagnitude * FrameClock::deltaTime));
}
