#include "world/Enemy.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"

void Enemy::OnCreate() {
    // An irregular hazard is present with probability 1/2: a draw of 0 keeps it.
    if (!isRegularSpawn && Random::Range(0, 2) != 0) object().SetActive(false);
}
