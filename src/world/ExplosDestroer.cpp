/*
 * Gives an animation a method that removes the whole object.
 */
#include "world/ExplosDestroer.h"

#include "platform/SceneObject.h"

void ExplosDestroer::DestroyThis() {
    SceneObject::Destroy(&object());
}
