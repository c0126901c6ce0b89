/*
 * Starts the flight of money and crystal bonuses that touch it, passing its own object along.
 */
#include "world/Magnitude.h"

#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"
#include "world/Bonus.h"

void Magnitude::OnTriggerBegin(Collider& other) {
    Bonus* bonus = other.object().GetScript<Bonus>();
    if (!bonus) return;
    if (bonus->type == TypeBonus::money || bonus->type == TypeBonus::crystal)
        bonus->StartMagnitude(&object());
}
