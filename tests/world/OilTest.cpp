/*
 * Follows oil slicks through their life and checks where and how often a spawner drops them. A
 * dropped slick fades in, lies and fades out in about 140 frames, counted phase by phase from its
 * opacity.
 */
#include <gtest/gtest.h>

#include "platform/world2d/SpriteRenderer.h"
#include "tests/world/HazardFixture.h"
#include "world/Oil.h"
#include "world/OilSpawner.h"

TEST(OilSlick, DroppedSlickFadesInLiesFadesOutAndGoes) {
    HazardFixture f;
    SceneObject* o = SceneObject::Create("slick");
    auto* sprite = o->AddScript<SpriteRenderer>();
    o->AddScript<Oil>()->isStaticOil = false;
    Ref<SceneObject> alive(o);

    int fadeIn = 0;
    // The sprite starts opaque, so one step is needed for the slick to turn transparent; without
    // it the loop below would end at once.
    f.Step();
    while (sprite->color.a < 1 && fadeIn < 100) {
        f.Step();
        ++fadeIn;
    }
    EXPECT_NEAR(fadeIn, 25, 1);  // per frame, about 25 frames
    int lying = 0;
    while (sprite->color.a >= 1 && lying < 200) {
        f.Step();
        ++lying;
    }
    EXPECT_NEAR(lying, 90, 2);  // 1.5 s
    int fadeOut = 0;
    // Watches the Ref instead of the opacity, because the sprite goes away with its object.
    while (alive && fadeOut < 100) {
        f.Step();
        ++fadeOut;
    }
    EXPECT_NEAR(fadeOut, 25, 2);
    EXPECT_FALSE(alive);
}

TEST(OilSlick, StaticSlickAndASlickWithoutSpriteNeverFade) {
    HazardFixture f;
    SceneObject* laid = SceneObject::Create("laid");
    auto* sprite = laid->AddScript<SpriteRenderer>();
    laid->AddScript<Oil>();
    SceneObject* bare = SceneObject::Create("bare");
    bare->AddScript<Oil>()->isStaticOil = false;
    // Nearly three times the life of a dropped slick.
    f.Step(400);
    EXPECT_EQ(sprite->color.a, 1.0f);
    EXPECT_FALSE(laid->isDestroyed());
    EXPECT_FALSE(bare->isDestroyed());
}

TEST(OilSpawnerDrops, SixSlicksInTenSecondsWhereTheDroneIsAlsoWhilePaused) {
    HazardFixture f;
    SpawnCounter slicks("slick");
    SceneObject* holder = SceneObject::Create("holder");
    holder->SetLocalPosition({50, 0, 0});
    SceneObject* drone = SceneObject::Create("drone", holder);
    drone->SetLocalPosition({1, 4, 0});
    drone->AddScript<OilSpawner>()->oilPref = slicks.prefab();
    GlobalValues::isPause = true;
    f.Step(600);
    // Stops here on a wrong count, since the next lines read the first copy. That copy lies at 50
    // + 1 = 51, the drone's world position rather than its local one.
    ASSERT_EQ(slicks.count(), 6);
    EXPECT_EQ(slicks.copies[0]->parent(), nullptr);
    EXPECT_EQ(slicks.copies[0]->worldPosition(), (Vec3{51, 4, 0}));
}
