#include "scenes/HazardPrefabs.h"

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/world2d/AnimationClip.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "world/Bullet.h"
#include "world/Enemy.h"
#include "world/ExplosDestroer.h"
#include "world/LayerInstaller.h"
#include "world/Moving.h"
#include "world/Oil.h"
#include "world/OilSpawner.h"

namespace {

std::vector<std::string> Frames(const std::string& stem, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(stem + std::to_string(i));
    return frames;
}

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, Vec2 size) {
    auto* sr = o->AddScript<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    o->AddScript<LayerInstaller>()->spriteRenderer = sr;
    return sr;
}

Animator* AddLoop(SceneObject* o, SpriteRenderer* sr, const std::string& name,
                  std::vector<std::string> frames, float fps) {
    auto* anim = o->AddScript<Animator>();
    anim->target = sr;
    AnimationClip clip;
    clip.name = name;
    clip.frames = std::move(frames);
    clip.fps = fps;
    clip.loop = true;
    anim->clips.push_back(std::move(clip));
    return anim;
}

Collider* AddBox(SceneObject* o, Vec2 size, uint32_t category, uint32_t mask = 0) {
    auto* box = o->AddScript<Collider>();
    box->size = size;
    box->category = category;
    box->mask = mask;
    return box;
}

}  // namespace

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
    SpriteRenderer* sr = AddSprite(o, "world/investigator0", {1.2f, 1.6f});
    Animator* anim = AddLoop(o, sr, "Fly", Frames("world/investigator", 4), 10);
    AddBox(o, {0.9f, 1.2f}, Collider::Hazard);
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
    SpriteRenderer* sr = AddSprite(o, "world/oil_drone0", {1.3f, 0.9f});
    Animator* anim = AddLoop(o, sr, "Fly", Frames("world/oil_drone", 2), 8);
    AddBox(o, {1.1f, 0.7f}, Collider::Hazard);
    o->AddScript<Enemy>()->damage = 20;
    // It follows the character slowly for a while, dropping oil on its way, then leaves.
    auto* mover = o->AddScript<Moving>();
    mover->anim = anim;
    mover->isInvestigator = true;
    mover->isActivate = true;
    mover->speed = 0.6f;
    mover->timeInvestigator = 8;
    mover->maxLifeTime = 14;
    mover->direction = {4, 4, 0};
    o->AddScript<OilSpawner>()->oilPref = DroppedOil();
    return o;
}

SceneObject* HazardPrefabs::BuildBullet(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(bulletName, parent);
    AddSprite(o, "world/bullet", {0.6f, 0.24f});
    Collider* box = AddBox(o, {0.6f, 0.24f}, Collider::Bullet, Collider::Hazard);
    box->swept = true;  // 21+ units per second: a thin hazard must not slip between two frames
    o->AddScript<::Bullet>()->explosionObj = Explosion();
    return o;
}

SceneObject* HazardPrefabs::BuildExplosion(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(explosionName, parent);
    SpriteRenderer* sr = AddSprite(o, "world/explosion0", {1.6f, 1.6f});
    auto* destroer = o->AddScript<ExplosDestroer>();
    auto* anim = o->AddScript<Animator>();
    anim->target = sr;
    AnimationClip clip;
    clip.name = "Explosion";
    clip.frames = Frames("world/explosion", 6);
    clip.fps = 20;
    clip.loop = false;
    Ref<ExplosDestroer> self(destroer);
    clip.onEnd = [self] {
        if (ExplosDestroer* d = self.get()) d->DestroyThis();
    };
    anim->clips.push_back(std::move(clip));
    return o;
}

SceneObject* HazardPrefabs::BuildDroppedOil(SceneObject* parent) {
    SceneObject* o = SceneObject::Create(droppedOilName, parent);
    AddSprite(o, "world/oil_slick", {2.4f, 0.7f});
    AddBox(o, {2.2f, 0.6f}, Collider::Oil);
    o->AddScript<Oil>()->isStaticOil = false;
    return o;
}
