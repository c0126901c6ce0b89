#include "world/Bullet.h"

#include <string>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "platform/FrameClock.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"
#include "world/Enemy.h"

void Bullet::OnUpdate() {
    float dt = FrameClock::deltaTime;
    if (!GlobalValues::isPause) {
        // Slow time does not hold bullets back: only the game speed and the speed pickup count.
        Vec3 p = object().worldPosition();
        p.x += baseSpeed * GameController::speedGame * GameController::speedCamPickup * dt;
        object().SetWorldPosition(p);
    }
    // The life runs out in frame time, paused or not.
    lifeTime -= dt;
    if (lifeTime < 0) SceneObject::Destroy(&object());
}

void Bullet::OnTriggerBegin(Collider& other) {
    if (hit_ || object().destroyRequested()) return;
    SceneObject& target = other.object();
    if (!target.GetScript<Enemy>() || target.destroyRequested()) return;
    hit_ = true;

    // Destroyed-hazards counter of the daily quests.
    PreferenceStore::Current().AddInt(PrefsName::QuestProgressKey(QuestKind::kills), 1);

    SceneObject::Destroy(&object());
    SceneObject::Destroy(&target);
    SceneObject::Instantiate(explosionObj, nullptr, object().worldPosition(), object().worldRotation());
}
