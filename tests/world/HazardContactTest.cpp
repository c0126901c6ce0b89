/*
 * Runs the shipped hazard templates and room files against the real contact system, so that
 * categories, masks, box sizes and speeds are tested together. ContactRig loads the rooms, and
 * each test instantiates what it needs, steps frames and looks at which objects survive. Nothing
 * calls a contact handler directly: a hit happens just because two boxes meet during a step.
 * Children of a room are picked by index, so these tests depend on the order of objects in the
 * room files.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/PrefsName.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/RoomLoader.h"
#include "tests/world/HazardFixture.h"
#include "world/Bullet.h"
#include "world/Enemy.h"
#include "world/Moving.h"
#include "world/ObjectActivator.h"
#include "world/Oil.h"

// The templates and rooms as the run uses them, with the real contact module.

namespace {

const std::string roomsDir = std::string(NIGHTPAW_SOURCE_DIR) + "/assets/rooms";

// The contact system is a member of the derived struct, so it is built after the base has set up
// the engine and is destroyed before the base destructor resets that engine.
struct ContactRig : HazardFixture {
    ContactSystem contacts;
    std::vector<Prefab> rooms;
    SceneObject* road = nullptr;

    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow; a load error is recorded and construction goes on.
    ContactRig() {
        std::string error;
        EXPECT_TRUE(RoomLoader::LoadRooms(roomsDir, rooms, error)) << error;
        road = SceneObject::Create("road");
    }
    template <typename T>
    int Count() const {
        // Skips scripts whose object is already marked destroyed but which the engine may still
        // list.
        std::vector<T*> found;
        engine->FindScripts(found);
        int live = 0;
        for (T* s : found) live += s->object().isDestroyed() ? 0 : 1;
        return live;
    }
};

}  // namespace

TEST(HazardContact, BulletDestroysTheFirstCrateItMeetsAndTheExplosionClearsItself) {
    ContactRig rig;
    // Room 1: crates at (−6.25, −4.25) and (8.5, −4.5), an antenna between them.
    SceneObject* room = SceneObject::Instantiate(rig.rooms[1], rig.road);
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    Ref<SceneObject> firstCrate(room->children()[0].get());
    Ref<SceneObject> antenna(room->children()[1].get());
    SceneObject::Instantiate(HazardPrefabs::Bullet(), nullptr, Vec3{-12, -4.25f, 0});
    rig.Step(20);  // the crate's left edge is 5 units ahead: about 14 frames at 21 units per second
    EXPECT_FALSE(firstCrate);
    EXPECT_EQ(rig.Count<Bullet>(), 0);
    ASSERT_NE(rig.engine->Find(HazardPrefabs::explosionName), nullptr);
    // After 60 frames in all, a bullet at 21 units per second would have flown 21 units, from -12
    // to 9, past the antenna and even the second crate. The explosion needs 0.3 s, or 18 frames,
    // so it has ended as well.
    rig.Step(40);  // a surviving bullet would have reached the antenna by now
    EXPECT_TRUE(antenna);
    EXPECT_EQ(PreferenceStore::Current().GetInt(std::string(PrefsName::questProgress) + "4", 0), 1);
    // Six frames at 20 fps, then the explosion destroys itself.
    EXPECT_EQ(rig.engine->Find(HazardPrefabs::explosionName), nullptr);
}

TEST(HazardContact, RoomTriggerWakesItsMinesOnceWhenTheCharacterPassesThrough) {
    ContactRig rig;
    SceneObject* room = SceneObject::Instantiate(rig.rooms[10], rig.road);
    auto* mine1 = room->children()[0]->GetScript<Moving>();
    auto* mine2 = room->children()[1]->GetScript<Moving>();
    auto* area = room->children()[2]->GetScript<ObjectActivator>();
    SceneObject* body = SceneObject::Create("character");
    // Starts left of the trigger, so the first step shows that the mines sleep until something
    // enters.
    body->SetLocalPosition({-14, 0, 0});
    auto* box = body->AddScript<Collider>();
    box->SetCategory(Collider::Character);
    box->SetMask(Collider::Trigger);
    rig.Step();
    EXPECT_FALSE(mine1->isActivate);

    // Through the trigger (x −10.25 .. −8.75) and back again.
    for (float x : {-9.5f, -5.0f, -9.5f}) {
        body->SetLocalPosition({x, 0, 0});
        rig.Step();
    }
    EXPECT_TRUE(mine1->isActivate);
    EXPECT_TRUE(mine2->isActivate);
    EXPECT_TRUE(area->fired());
    // The trigger switches its own box off after firing, so the second entry at -9.5 has nothing
    // left to meet.
    EXPECT_FALSE(room->children()[2]->GetScript<Collider>()->enabled());
}

TEST(HazardContact, OilDroneHuntsAndDropsFadingSlicksWhereItFlies) {
    ContactRig rig;
    SceneObject* cam = SceneObject::Create("cam");
    SceneObject* holder = SceneObject::Create("holder", cam);
    SceneObject* body = SceneObject::Create("character", holder);
    body->SetLocalPosition({-4, -1, 0});
    // The drone finds its prey through this static pointer, which the fixture sets back to null
    // afterwards.
    Character::trans = body;
    SceneObject* drone = SceneObject::Instantiate(HazardPrefabs::OilDrone(), cam, Vec3{0, 6, 100});
    ASSERT_NE(drone, nullptr);
    EXPECT_NE(drone->GetScript<Enemy>(), nullptr);
    // Each slick lives about 2.3 s and one falls every 1.5 s: count the arrivals.
    int drops = 0, live = 0;
    for (int frame = 0; frame < 600; ++frame) {
        rig.Step();
        int now = rig.Count<Oil>();
        // A rise in the live count means a drop, because no slick ends in the frame another falls:
        // one dropped at 1.5 s ends near 3.8 s, between the drops at 3 and 4.5 s. For the same
        // reason no more than two are alive at once.
        if (now > live) {
            ++drops;
            std::vector<Oil*> slicks;
            rig.engine->FindScripts(slicks);
            // Relies on FindScripts listing scripts in order of creation.
            Oil* newest = slicks.back();
            EXPECT_FALSE(newest->isStaticOil);
            // Without a parent the slick stays where it fell while the camera and drone move on.
            EXPECT_EQ(newest->object().parent(), nullptr);
            EXPECT_EQ(newest->object().GetScript<Collider>()->category(), Collider::Oil);
            Vec3 at = newest->object().worldPosition(), from = drone->worldPosition();
            EXPECT_NEAR(at.x, from.x, 0.2f);
            EXPECT_NEAR(at.y, from.y, 0.2f);
        }
        live = now;
    }
    // 600 frames are 10 s, and 10 / 1.5 gives six whole intervals.
    EXPECT_EQ(drops, 6);
    EXPECT_LE(live, 2);
}

TEST(HazardContact, InvestigatorTemplateStartsAwakeAndHunting) {
    ContactRig rig;
    SceneObject* cam = SceneObject::Create("cam");
    SceneObject* body = SceneObject::Create("character", cam);
    Character::trans = body;
    SceneObject* hunter = SceneObject::Instantiate(HazardPrefabs::Investigator(), cam, Vec3{0, 6, 100});
    auto* m = hunter->GetScript<Moving>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isActivate);
    EXPECT_TRUE(m->isInvestigator);
    EXPECT_NE(m->anim, nullptr);
    rig.Step(60);
    EXPECT_LT(hunter->localPosition().y, 6);
}

// The destroyed-hazards counter saturates like every other quest counter: a store already at the
// top of the int range stays there instead of wrapping to a negative count.
TEST(HazardContact, DestroyedHazardsCounterSaturates) {
    ContactRig rig;
    const std::string key = PrefsName::QuestProgressKey(QuestKind::kills);
    // Set before the bullet flies, so the hit tries to add one to 2147483647.
    PreferenceStore::Current().SetInt(key, std::numeric_limits<int32_t>::max());
    SceneObject* room = SceneObject::Instantiate(rig.rooms[1], rig.road);
    Ref<SceneObject> firstCrate(room->children()[0].get());
    SceneObject::Instantiate(HazardPrefabs::Bullet(), nullptr, Vec3{-12, -4.25f, 0});
    rig.Step(20);
    // Without a destroyed crate the counter would stay put anyway, and the last check would pass
    // for the wrong reason.
    ASSERT_FALSE(firstCrate);
    EXPECT_EQ(PreferenceStore::Current().GetInt(key, 0), std::numeric_limits<int32_t>::max());
}
