/*
 * Assembles the spawned objects in code: a builder creates an object under the given parent, adds
 * its sprite, collider and scripts as needed, and returns it. RegisterAll and the accessors pair
 * the same names with the same builders, so a change to one pairing must be made in both.
 * Templates refer to each other by Prefab handle: the oil drone holds the slick's and the bullet
 * holds the explosion's.
 */
#include "scenes/HazardPrefabs.h"

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/world2d/AnimationClip.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/SceneParts.h"
#include "world/Bullet.h"
#include "world/Enemy.h"
#include "world/ExplosDestroer.h"
#include "world/LayerInstaller.h"
#include "world/Moving.h"
#include "world/Oil.h"
#include "world/OilSpawner.h"

void HazardPrefabs::RegisterAll() {
    Prefab::Register(investigatorName, BuildInvestigator);
    Prefab::Register(oilDroneName, BuildOilDrone);
    Prefab::Register(bulletName, BuildBullet);
    Prefab::Register(explosionName, BuildExplosion);
    Prefab::Register(droppedOilName, BuildDroppedOil);
}

Prefab HazardPrefabs::Investigator() {
    return Prefab(investigatorName, BuildInvestigator);
}
Prefab HazardPrefabs::OilDrone() {
    return Prefab(oilDroneName, BuildOilDrone);
}
Prefab HazardPrefabs::Bullet() {
    return Prefab(bulletName, BuildBullet);
}
Prefab HazardPrefabs::Explosion() {
    return Prefab(explosionName, BuildExplosion);
}
Prefab HazardPrefabs::DroppedOil() {
    return Prefab(droppedOilName, BuildDroppedOil);
}

SceneObject* HazardPrefabs::BuildInvestigator(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(investigatorName, parent);
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = "world/investigator0", .size = {1.2f, 1.6f}});
    Animator* anim = SceneParts::AddLoop(
        o, sr, {.name = "Fly", .frames = SceneParts::Frames("world/investigator", 4), .fps = 10});
    // The box is three quarters of the picture on each axis (0.9 of 1.2, 1.2 of 1.6), so the
    // sprite's outer edge does not count as contact.
    SceneParts::AddBox(o, {.size = {0.9f, 1.2f}, .category = Collider::Hazard});
    o->AddScript<Enemy>()->damage = 20;
    auto* mover = o->AddScript<Moving>();
    mover->anim = anim;
    mover->isInvestigator = true;
    mover->isActivate = true;  // nothing else wakes a spawned hunter
    mover->timeInvestigator = 5;
    mover->maxLifeTime = 20;
    mover->direction = {3, 6, 0};  // after the hunt it climbs out of the view, ahead of the character
    return o;
}

SceneObject* HazardPrefabs::BuildOilDrone(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(oilDroneName, parent);
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = "world/oil_drone0", .size = {1.3f, 0.9f}});
    Animator* anim = SceneParts::AddLoop(
        o, sr, {.name = "Fly", .frames = SceneParts::Frames("world/oil_drone", 2), .fps = 8});
    SceneParts::AddBox(o, {.size = {1.1f, 0.7f}, .category = Collider::Hazard});
    o->AddScript<Enemy>()->damage = 20;
    // It follows the character slowly for a while, dropping oil on its way, then leaves.
    auto* mover = o->AddScript<Moving>();
    mover->anim = anim;
    mover->isInvestigator = true;
    mover->isActivate = true;
    mover->speed = 0.6f;
    mover->timeInvestigator = 8;
    mover->maxLifeTime = 14;
    // Equal parts forward and up give a 45 degree exit, flatter than the investigator's {3, 6},
    // which climbs at about 63 degrees.
    mover->direction = {4, 4, 0};
    o->AddScript<OilSpawner>()->oilPref = DroppedOil();
    return o;
}

SceneObject* HazardPrefabs::BuildBullet(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(bulletName, parent);
    SceneParts::AddSprite(o, {.sprite = "world/bullet", .size = {0.6f, 0.24f}});
    // The mask names only Hazard, the category both hunters' boxes carry; the slick's box is in
    // the Oil category and so stays outside it.
    Collider* box = SceneParts::AddBox(
        o, {.size = {0.6f, 0.24f}, .category = Collider::Bullet, .mask = Collider::Hazard});
    // At 21 units per second and 30 frames per second a step is 0.7 units, longer than the 0.6
    // box, so the positions of two frames can leave a gap.
    box->swept = true;  // 21+ units per second: a thin hazard must not slip between two frames
    // The leading :: is required: inside this class, plain Bullet names the static accessor, not
    // the script type.
    o->AddScript<::Bullet>()->explosionObj = Explosion();
    return o;
}

SceneObject* HazardPrefabs::BuildExplosion(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(explosionName, parent);
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = "world/explosion0", .size = {1.6f, 1.6f}});
    auto* destroer = o->AddScript<ExplosDestroer>();
    auto* anim = o->AddScript<Animator>();
    anim->target = sr;
    AnimationClip clip;
    clip.name = "Explosion";
    // Six frames at 20 per second show the explosion for 0.3 seconds.
    clip.frames = SceneParts::Frames("world/explosion", 6);
    clip.fps = 20;
    // The clip has to run out for its end callback to remove the object; a looping one would keep
    // the explosion in the scene.
    clip.loop = false;
    // The callback outlives this function, so it captures the Ref by value and checks it before
    // use, in case the script is already gone.
    Ref<ExplosDestroer> self(destroer);
    clip.onEnd = [self] {
        if (ExplosDestroer* d = self.get()) d->DestroyThis();
    };
    anim->clips.push_back(std::move(clip));
    return o;
}

SceneObject* HazardPrefabs::BuildDroppedOil(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(droppedOilName, parent);
    SceneParts::AddSprite(o, {.sprite = "world/oil_slick", .size = {2.4f, 0.7f}});
    SceneParts::AddBox(o, {.size = {2.2f, 0.6f}, .category = Collider::Oil});
    o->AddScript<Oil>()->isStaticOil = false;
    return o;
}
