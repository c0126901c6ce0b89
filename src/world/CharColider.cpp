/*
 * Hands contacts to callbacks that another object installs, skipping empty ones.
 */
#include "world/CharColider.h"

void CharColider::OnTriggerBegin(Collider& other) {
    if (OnEnter) OnEnter(other);
}

void CharColider::OnTriggerEnd(Collider& other) {
    if (OnExit) OnExit(other);
}
