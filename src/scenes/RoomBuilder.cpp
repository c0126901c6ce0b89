/*
 * Turns a room description into scene objects in two phases. Continue walks the room's list in
 * order, and BuildObject makes a placed child for an entry and passes it to the function the class
 * table gives for its class. Those functions add sprites, colliders and scripts, and leave movers,
 * drones and triggers in a shared Wiring. Once the list is used up, WireTrigger turns the trigger
 * definitions into callbacks, since a trigger may be listed before the objects it wakes. Build
 * does this in one call, while a detached builder can spread it over several.
 */
#include "scenes/RoomBuilder.h"

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/SceneParts.h"
#include "world/Bonus.h"
#include "world/Enemy.h"
#include "world/Laser.h"
#include "world/Moving.h"
#include "world/MovingWithCam.h"
#include "world/ObjectActivator.h"
#include "world/Oil.h"

/// What the builders leave for the triggers, wired once every object of the room exists.
struct RoomBuilder::Wiring {
    // Keyed by the object's id in the room. If two movers share an id, the later one replaces the
    // earlier here, though both exist in the scene.
    std::map<int, Moving*> movers;
    std::map<int, MovingWithCam*> drones;
    // The definitions are pointers into the room's own object list, so that list must stay
    // unchanged until the triggers are wired.
    std::vector<std::pair<ObjectActivator*, const RoomLoader::Object*>> triggers;
};

namespace {

using Object = RoomLoader::Object;
using Wiring = RoomBuilder::Wiring;

using Builder = void (*)(SceneObject* o, const Object& def, Wiring& wiring);

Enemy* AddEnemy(SceneObject* o, const Object& def) {
    auto* enemy = o->AddScript<Enemy>();
    enemy->damage = def.damage;
    enemy->isRegularSpawn = def.isRegularSpawn;
    return enemy;
}

// The array follows the numeric order of TypeBonus, so the two must change together. Value 3 gives
// world/bonus_magnit; a value past the end, or a negative one, which becomes huge as size_t, gets
// the random bonus picture.
const char* BonusSprite(TypeBonus t) {
    static constexpr const char* sprites[] = {"world/bonus_money",           "world/bonus_crystal",
                                              "world/bonus_health",          "world/bonus_magnit",
                                              "world/bonus_speed",           "world/bonus_time",
                                              "world/bonus_invulnerability", "world/bonus_reversecontrol",
                                              "world/bonus_badcontrol",      "world/bonus_random"};
    auto i = static_cast<size_t>(t);
    return i < std::size(sprites) ? sprites[i] : "world/bonus_random";
}

void BuildObstacle(SceneObject* o, const Object& def, Wiring&) {
    SceneParts::AddSprite(o, {.sprite = "world/" + def.sprite, .size = def.size});
    SceneParts::AddBox(o, {.size = def.size, .category = Collider::Hazard});
    AddEnemy(o, def);
}

// A beam taller than it is wide uses the _v pictures, and a square one counts as horizontal: a
// size of 0.5 by 4 gives world/laser_on_v and world/laser_off_v.
void BuildLaser(SceneObject* o, const Object& def, Wiring&) {
    const char* axis = def.size.y > def.size.x ? "_v" : "_h";
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = "", .size = def.size});
    Collider* box = SceneParts::AddBox(o, {.size = def.size, .category = Collider::Hazard});
    AddEnemy(o, def);
    auto* laser = o->AddScript<Laser>();
    laser->spriteRenderer = sr;
    laser->colider = box;
    laser->on = std::string("world/laser_on") + axis;
    laser->off = std::string("world/laser_off") + axis;
    laser->timeMax = def.timeMax;
    laser->isActive = def.isActive;
    sr->sprite = def.isActive ? laser->on : laser->off;
}

// Picture and box have a fixed size, so def.size has no effect on a bonus.
void BuildBonus(SceneObject* o, const Object& def, Wiring&) {
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = BonusSprite(def.type), .size = {0.8f, 0.8f}});
    SceneParts::AddBox(o, {.size = {0.8f, 0.8f}, .category = Collider::Pickup});
    auto* bonus = o->AddScript<Bonus>();
    bonus->spriteRenderer = sr;
    bonus->type = def.type;
}

void BuildOil(SceneObject* o, const Object& def, Wiring&) {
    SceneParts::AddSprite(o, {.sprite = "world/oil_slick", .size = def.size});
    SceneParts::AddBox(o, {.size = def.size, .category = Collider::Oil});
    o->AddScript<Oil>()->isStaticOil = true;
}

void BuildMover(SceneObject* o, const Object& def, Wiring& wiring) {
    // A mine has two frames, so its still picture is world/mine0 and it gets a loop; any other
    // sprite name is used as written and leaves anim null.
    bool mine = def.sprite == "mine";
    SpriteRenderer* sr =
        SceneParts::AddSprite(o, {.sprite = "world/" + def.sprite + (mine ? "0" : ""), .size = def.size});
    Animator* anim =
        mine ? SceneParts::AddLoop(o, sr, {.frames = {"world/mine0", "world/mine1"}, .fps = 6}) : nullptr;
    SceneParts::AddBox(o, {.size = def.size, .category = Collider::Hazard});
    AddEnemy(o, def);
    auto* m = o->AddScript<Moving>();
    m->anim = anim;
    m->direction = def.direction;
    m->speed = def.speed;
    m->isWave = def.isWave;
    m->timeWave = def.timeWave;
    m->delayTimeWave = def.delayTimeWave;
    m->maxLifeTime = def.maxLifeTime;
    m->isActivate = def.isActivate;
    wiring.movers[def.id] = m;
}

void BuildEdgeDrone(SceneObject* o, const Object& def, Wiring& wiring) {
    SpriteRenderer* sr = SceneParts::AddSprite(o, {.sprite = "world/drone0", .size = def.size});
    SceneParts::AddLoop(o, sr, {.frames = {"world/drone0", "world/drone1"}, .fps = 8});
    SceneParts::AddBox(o, {.size = def.size, .category = Collider::Hazard});
    AddEnemy(o, def);
    auto* d = o->AddScript<MovingWithCam>();
    d->direction = def.direction;
    d->speed = def.speed;
    d->maxLifeTime = def.maxLifeTime;
    d->timeAttack = def.timeAttack;
    d->isActivate = def.isActivate;
    wiring.drones[def.id] = d;
}

void BuildTrigger(SceneObject* o, const Object& def, Wiring& wiring) {
    Collider* box = SceneParts::AddBox(o, {.size = def.size, .category = Collider::Trigger});
    auto* area = o->AddScript<ObjectActivator>();
    area->colider = box;
    wiring.triggers.emplace_back(area, &def);
}

// BuildObject compares an iterator from one call with end() from another, which is valid only
// within the same map, so this must keep returning a reference to one static table.
const std::map<std::string, Builder>& Builders() {
    static const std::map<std::string, Builder> table = {
        {"Obstacle", BuildObstacle}, {"Laser", BuildLaser}, {"Bonus", BuildBonus},
        {"Oil", BuildOil},           {"Mover", BuildMover}, {"EdgeDrone", BuildEdgeDrone},
        {"Trigger", BuildTrigger},
    };
    return table;
}

/// The trigger's actions, run in order when the character enters it.
void WireTrigger(ObjectActivator* area, const Object& def, const Wiring& wiring) {
    using Kind = RoomLoader::Action::Kind;
    // Ids without a registered mover are skipped. Drones are not looked up here, so a trigger
    // reaches them through a StartMove action.
    for (int id : def.movers)
        if (auto it = wiring.movers.find(id); it != wiring.movers.end())
            area->movingEnemys.emplace_back(it->second);
    // The callbacks run long after this call, so they hold a Ref and test get() before use; when
    // it yields null, the action does nothing.
    Ref<ObjectActivator> self(area);
    for (const auto& a : def.actions) {
        switch (a.kind) {
            case Kind::ActivateMoteEnemysMove:
                area->onEnterActions.push_back([self] {
                    if (auto* s = self.get()) s->ActivateMoteEnemysMove();
                });
                break;
            case Kind::ActivateEnemysMoveWithDelay:
                area->onEnterActions.push_back([self, delay = a.seconds] {
                    if (auto* s = self.get()) s->ActivateEnemysMoveWithDelay(delay);
                });
                break;
            case Kind::CallInvestigator:
                area->onEnterActions.push_back([self] {
                    if (auto* s = self.get()) s->CallInvestigator();
                });
                break;
            case Kind::CallOilDrone:
                area->onEnterActions.push_back([self] {
                    if (auto* s = self.get()) s->CallOilDrone();
                });
                break;
            case Kind::StartMove:
                // Movers are tried before drones, so an id present in both maps starts the mover.
                // An id in neither adds no action.
                if (auto it = wiring.movers.find(a.objectId); it != wiring.movers.end()) {
                    Ref<Moving> target(it->second);
                    area->onEnterActions.push_back([target] {
                        if (auto* m = target.get()) m->StartMove();
                    });
                } else if (auto jt = wiring.drones.find(a.objectId); jt != wiring.drones.end()) {
                    Ref<MovingWithCam> target(jt->second);
                    area->onEnterActions.push_back([target] {
                        if (auto* d = target.get()) d->StartMove();
                    });
                }
                break;
        }
    }
}

}  // namespace

namespace {
std::string RootName(const RoomLoader::Room& room) {
    char name[16];
    std::snprintf(name, sizeof name, "room_%02d", room.id);
    return name;
}
}  // namespace

SceneObject* RoomBuilder::Build(const RoomLoader::Room& room, SceneObject* parent) {
    SceneObject* root = SceneObject::Create(RootName(room), parent);
    RoomBuilder builder(room, root);
    int all = INT_MAX;
    builder.Continue(all);
    return root;
}

RoomBuilder::RoomBuilder(const RoomLoader::Room& room, SceneObject* root)
    : room_(room), root_(root), wiring_(std::make_unique<Wiring>()) {}

// The root belongs to detached_ until TakeCopy hands it over; root_ is a plain pointer to it, used
// as the children's parent.
RoomBuilder::RoomBuilder(const RoomLoader::Room& room) : room_(room), wiring_(std::make_unique<Wiring>()) {
    detached_ = SceneObject::CreateDetached(RootName(room));
    root_ = detached_.get();
}

// Defined here because unique_ptr needs the complete Wiring to delete it, and the header just
// declares that type.
RoomBuilder::~RoomBuilder() = default;

bool RoomBuilder::Continue(int& budget) {
    // With five objects and a budget of 3, the first call builds three and returns false with the
    // budget at 0; a second call with 3 builds the other two, wires the triggers and returns true
    // with 1 left.
    while (!complete_ && budget > 0 && next_ < room_.objects.size()) {
        BuildObject(room_.objects[next_++]);
        --budget;
    }
    // Tested even when the budget is spent, so the call that builds the last object also finishes
    // the room, and an empty room completes at once. The complete_ flag keeps the wiring from
    // running twice, which would add the actions again.
    if (!complete_ && next_ == room_.objects.size()) {
        for (auto& [area, def] : wiring_->triggers) WireTrigger(area, *def, *wiring_);
        complete_ = true;
    }
    return complete_;
}

std::unique_ptr<SceneObject> RoomBuilder::TakeCopy() {
    return complete_ ? std::move(detached_) : nullptr;
}

void RoomBuilder::BuildObject(const RoomLoader::Object& def) {
    SceneObject* o = SceneObject::Create(def.name.empty() ? def.cls : def.name, root_);
    o->SetLocalPosition({def.position.x, def.position.y, 0});
    o->SetLocalRotation(def.rotation);
    auto builder = Builders().find(def.cls);
    // The child is already created and placed, so it remains in the room and counts against the
    // budget.
    if (builder == Builders().end()) {
        // The reader refuses unknown classes: only a hand-made Room gets here.
        Log::Error("ROOMS: " + room_.file + ": object " + std::to_string(def.id) +
                   " has no builder for class \"" + def.cls + "\"; it stays empty");
        return;
    }
    builder->second(o, def, *wiring_);
}
