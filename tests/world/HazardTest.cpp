/*
 * Tests three hazard scripts on hand-built objects: the laser's on and off cycle, the chance that
 * an irregular enemy appears, and the drone gun's glide to its anchor. Fields are filled in after
 * AddScript and before the first step, since the scripts act on them as frames run. The pause flag
 * is global, and HazardFixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/world/HazardFixture.h"
#include "world/DroneGun.h"
#include "world/Enemy.h"
#include "world/Laser.h"

namespace {

struct LaserRig {
    Laser* laser = nullptr;
    Collider* box = nullptr;
    SpriteRenderer* sprite = nullptr;

    explicit LaserRig(bool startOn) {
        SceneObject* o = SceneObject::Create("laser");
        sprite = o->AddScript<SpriteRenderer>();
        box = o->AddScript<Collider>();
        box->SetCategory(Collider::Hazard);
        o->AddScript<Enemy>()->damage = 20;
        laser = o->AddScript<Laser>();
        laser->spriteRenderer = sprite;
        laser->colider = box;
        laser->on = "world/laser_on_v";
        laser->off = "world/laser_off_v";
        laser->timeMax = 1;
        laser->isActive = startOn;
    }
    bool on() const { return laser->isActive; }
    // Takes isActive as the truth and checks that the box and the picture agree with it.
    void ExpectFollows() const {
        EXPECT_EQ(box->enabled(), laser->isActive);
        EXPECT_EQ(sprite->sprite, laser->isActive ? "world/laser_on_v" : "world/laser_off_v");
    }
};

}  // namespace

TEST(HazardLaser, SwitchesJustAfterTimeMaxOfUnpausedTimeAndTheBoxFollows) {
    for (bool startOn : {false, true}) {
        HazardFixture f;
        LaserRig rig(startOn);
        // Computed rather than written as 60, because adding 1/60 as a float may fall just short
        // of 1 or just pass it.
        const int phase = HazardFixture::FramesToExceed(1);  // frames of one full phase
        f.Step();
        rig.ExpectFollows();
        // The first frame counts from 0, so the first switch comes one frame later than the rest.
        f.Step(phase - 1);
        EXPECT_EQ(rig.on(), startOn);
        f.Step();
        EXPECT_EQ(rig.on(), !startOn);
        rig.ExpectFollows();

        GlobalValues::isPause = true;
        // 200 frames hold three full phases, an odd number of switches, so a timer that ran on
        // during the pause would leave the laser in the opposite state.
        f.Step(200);
        EXPECT_EQ(rig.on(), !startOn);
        GlobalValues::isPause = false;
        f.Step(phase - 1);
        EXPECT_EQ(rig.on(), !startOn);
        f.Step();
        EXPECT_EQ(rig.on(), startOn);
        rig.ExpectFollows();
    }
}

TEST(HazardEnemy, IrregularHazardsArePresentAboutHalfTheTime) {
    HazardFixture f;
    // A fixed seed makes the draw repeatable. Of 200 irregular hazards about 100 should stay, with
    // a deviation near 7, so the bounds lie almost three deviations out.
    Random::Seed(2024);
    std::vector<SceneObject*> irregular, regular;
    for (int i = 0; i < 400; ++i) {
        SceneObject* o = SceneObject::Create("hazard");
        o->AddScript<Enemy>()->isRegularSpawn = (i % 2 == 0);
        (i % 2 == 0 ? regular : irregular).push_back(o);
    }
    f.Step();
    int present = 0;
    for (SceneObject* o : irregular) present += o->activeSelf() ? 1 : 0;
    EXPECT_GT(present, 80);
    EXPECT_LT(present, 120);
    for (SceneObject* o : regular) EXPECT_TRUE(o->activeSelf());
}

TEST(HazardDroneGun, EasesOntoItsAnchorWithoutOvershootingAlsoWhilePaused) {
    HazardFixture f;
    GlobalValues::isPause = true;
    SceneObject* anchor = SceneObject::Create("anchor");
    anchor->SetLocalPosition({4, 2, 0});
    SceneObject* body = SceneObject::Create("drone");
    body->SetLocalPosition({0, 0, 5});
    auto* drone = body->AddScript<DroneGun>();
    drone->positionDrone = anchor;
    float last = 1e9f;
    for (int i = 0; i < 120; ++i) {
        f.Step();
        Vec3 p = body->worldPosition();
        // Measured in the plane alone, as the drone keeps its own depth of 5 while the anchor lies
        // at 0.
        float gap = (anchor->worldPosition() - Vec3{p.x, p.y, 0}).xy().Length();
        EXPECT_LE(gap, last);
        EXPECT_LE(p.x, 4.0f);
        EXPECT_EQ(p.z, 5.0f);
        last = gap;
    }
    EXPECT_LT(last, 0.01f);
}
