#pragma once

#include "platform/Prefab.h"

class SceneObject;

/// The templates the run spawns: the two hunters that triggers call in, the gun's bullet, the
/// explosion a hit leaves and the slick the oil drone drops. Registered by name so the play scene
/// can hand them to the run controller and the gun.
class HazardPrefabs {
public:
    static constexpr const char* investigatorName = "Investigator";
    static constexpr const char* oilDroneName = "OilDrone";
    static constexpr const char* bulletName = "Bullet";
    static constexpr const char* explosionName = "Explosion";
    static constexpr const char* droppedOilName = "DroppedOil";

    /// Registers the five templates under the names above (safe to call again).
    static void RegisterAll();

    static Prefab Investigator();
    static Prefab OilDrone();
    static Prefab Bullet();
    static Prefab Explosion();
    static Prefab DroppedOil();

    // Builders (each makes one fresh copy under `parent`).
    static SceneObject* BuildInvestigator(SceneObject* parent);
    static SceneObject* BuildOilDrone(SceneObject* parent);
    static SceneObject* BuildBullet(SceneObject* parent);
    static SceneObject* BuildExplosion(SceneObject* parent);
    static SceneObject* BuildDroppedOil(SceneObject* parent);
};
