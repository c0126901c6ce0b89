#include "world/OilSpawner.h"

#include "platform/FrameClock.h"
#include "platform/SceneObject.h"

void OilSpawner::OnUpdate() {
    if (curTime > timeSpawnOil) {
        curTime = 0;
        SpawnOilDrone();
    }
    curTime += FrameClock::deltaTime;
}

void OilSpawner::SpawnOilDrone() {
    // No parent: the slick stays where it fell while the view moves on.
    SceneObject::Instantiate(oilPref, nullptr, object().worldPosition());
}
