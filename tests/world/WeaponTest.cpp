/*
 * Drives the gun and the bullet through a simulated scene and checks the cooldown table, key fire,
 * auto fire, flight speed, lifetime and hits. Each scene test builds a HazardFixture, sets up
 * objects by hand and moves time only through Step, so results depend on frame counts and not on
 * the clock. Speeds and the pause flag are statics, set after the fixture exists. Spawned copies
 * are observed through SpawnCounter, whose prefab is handed to the script under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/PrefsName.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/UiInputModule.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/world2d/Collider.h"
#include "screens/Sound.h"
#include "tests/world/HazardFixture.h"
#include "world/Bullet.h"
#include "world/Enemy.h"
#include "world/Gun.h"

namespace {

struct GunRig : HazardFixture {
    RecordingAudioOutput audio;
    UiInputModule input;
    SpawnCounter bullets{"shot"};
    Button* button = nullptr;
    Gun* gun = nullptr;

    // The button and the bullet prefab are assigned before the first Step, so the gun has both
    // when its first frame runs. Its position is off the origin, so a bullet spawned at the
    // default place would be noticed.
    GunRig() {
        engine->AddModule(&input);
        SceneObject* btn = SceneObject::Create("btnShot");
        button = btn->AddScript<Button>();
        SceneObject* g = SceneObject::Create("gun");
        g->SetLocalPosition({3, -1, 0});
        gun = g->AddScript<Gun>();
        gun->btnShot = button;
        gun->prefBullet = bullets.prefab();
        Step();
    }
    // The release is pushed after the step, so the frame runs with the key down, and the key is up
    // again before the next press.
    void PressSpace() {
        input.PushKeyDown(Input::Key::Space);
        Step();
        input.PushKeyUp(Input::Key::Space);
    }
};

}  // namespace

TEST(WeaponGun, CooldownComesFromTheGunDelayLevel) {
    // Levels 1 to 5 each take half a second off 5 s, so level 3 gives 5 - 1.5 = 3.5. Levels
    // outside that range, on either side, get the full 5 s.
    const struct {
        int level;
        float seconds;
    } cases[] = {{0, 5}, {1, 4.5f}, {3, 3.5f}, {5, 2.5f}, {6, 5}, {-1, 5}};
    for (auto c : cases) EXPECT_FLOAT_EQ(Gun::GetTime(c.level), c.seconds) << "level " << c.level;
}

TEST(WeaponGun, SpaceFiresOncePerCooldownAndTheButtonComesBackAfterIt) {
    GunRig rig;
    EXPECT_TRUE(rig.button->interactable());
    rig.PressSpace();
    ASSERT_EQ(rig.bullets.count(), 1);
    ASSERT_NE(Sound::instance(), nullptr);
    ASSERT_NE(rig.audio.currentEffect(), nullptr);
    EXPECT_EQ(rig.audio.currentEffect()->clip, Sound::instance()->sound[6]);  // the shot
    EXPECT_EQ(rig.bullets.copies[0]->worldPosition(), (Vec3{3, -1, 0}));
    // Without a parent the bullet does not move along with the gun.
    EXPECT_EQ(rig.bullets.copies[0]->parent(), nullptr);
    EXPECT_FALSE(rig.button->interactable());

    rig.Step(10);
    rig.PressSpace();  // still cooling down
    EXPECT_EQ(rig.bullets.count(), 1);

    // The cooldown is a plain wait: a pause does not hold it back.
    GlobalValues::isPause = true;
    // With the 10 frames above and the one inside PressSpace, 311 frames have passed since the
    // shot, beyond the 300 that make 5 s.
    rig.Step(5 * 60);
    EXPECT_TRUE(rig.button->interactable());
    rig.PressSpace();  // paused: the key does nothing
    EXPECT_EQ(rig.bullets.count(), 1);
    GlobalValues::isPause = false;
    rig.PressSpace();
    EXPECT_EQ(rig.bullets.count(), 2);
}

TEST(WeaponGun, AutoFireCountsOnlyUnpausedTimeAndHidesTheButton) {
    GunRig rig;
    rig.gun->ChangeAuto();
    EXPECT_FALSE(rig.button->object().activeSelf());
    // Adding up float frame times need not land exactly on 5, so the helper supplies the count.
    // One frame fewer must not fire.
    const int framesToShot = HazardFixture::FramesToExceed(5);
    rig.Step(framesToShot - 1);
    EXPECT_EQ(rig.bullets.count(), 0);
    rig.Step();
    EXPECT_EQ(rig.bullets.count(), 1);

    // The next shot comes after another 5 s of unpaused time, however long a pause lasts.
    GlobalValues::isPause = true;
    rig.Step(120);
    GlobalValues::isPause = false;
    // The 120 paused frames add nothing, so the same count is needed again from the last shot.
    rig.Step(framesToShot - 1);
    EXPECT_EQ(rig.bullets.count(), 1);
    rig.Step();
    EXPECT_EQ(rig.bullets.count(), 2);

    rig.gun->ChangeAuto();
    EXPECT_TRUE(rig.button->object().activeSelf());
}

TEST(WeaponBullet, FliesWithGameSpeedAndSpeedPickupButNotSlowTime) {
    const struct {
        float speedGame, speedCamPickup, speedSlow;
        // The base speed is 21 units per second, and 21 * 1.5 * 1.25 = 39.375. The last row
        // changes only speedSlow and still expects 21.
        float perSecond;
    } cases[] = {{1, 1, 1, 21}, {1.5f, 1.25f, 1, 39.375f}, {1, 1, 0.8f, 21}};
    for (auto c : cases) {
        HazardFixture f;
        GameController::speedGame = c.speedGame;
        GameController::speedCamPickup = c.speedCamPickup;
        GameController::speedSlow = c.speedSlow;
        SceneObject* b = SceneObject::Create("bullet");
        b->AddScript<Bullet>();
        f.Step(60);
        EXPECT_NEAR(b->worldPosition().x, c.perSecond, 0.01f) << c.speedGame << " " << c.speedCamPickup;
    }
}

TEST(WeaponBullet, LivesTwoSecondsIncludingPausedTimeAndStandsStillWhilePaused) {
    HazardFixture f;
    SceneObject* b = SceneObject::Create("bullet");
    b->AddScript<Bullet>();
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
    Ref<SceneObject> alive(b);
    f.Step(30);
    float x = b->worldPosition().x;
    GlobalValues::isPause = true;
    // Dies on the first frame its life drops below 0: count as it counts.
    float life = 2;
    int frames = 0;
    while (!(life < 0)) {
        life -= HazardFixture::dt;
        ++frames;
    }
    // 30 frames are already spent and one is held back, so the bullet must still exist here and
    // vanish on the next step.
    f.Step(frames - 30 - 1);
    ASSERT_TRUE(alive);
    EXPECT_EQ(b->worldPosition().x, x);
    f.Step();
    EXPECT_FALSE(alive);
}

TEST(WeaponBullet, HitOnAHazardCountsTheQuestDestroysBothAndLeavesAnExplosion) {
    HazardFixture f;
    SpawnCounter explosions("explosion");
    SceneObject* b = SceneObject::Create("bullet");
    b->SetLocalPosition({4, 1, 0});
    auto* bullet = b->AddScript<Bullet>();
    bullet->explosionObj = explosions.prefab();
    SceneObject* crate = SceneObject::Create("crate");
    auto* crateBox = crate->AddScript<Collider>();
    // The Enemy script is what makes the crate a hazard; the coin has only a collider.
    crate->AddScript<Enemy>()->damage = 10;
    SceneObject* coin = SceneObject::Create("coin");
    auto* coinBox = coin->AddScript<Collider>();
    // Starting from 2 tells an increment (3) from a plain write of 1, and from a double count (4).
    PreferenceStore::Current().SetInt(std::string(PrefsName::questProgress) + "4", 2);
    f.Step();

    bullet->OnTriggerBegin(*coinBox);  // not a hazard: flies on
    f.Step();
    EXPECT_FALSE(b->isDestroyed());
    EXPECT_EQ(explosions.count(), 0);

    Ref<SceneObject> bulletRef(b), crateRef(crate);
    // The bullet has been flying since it was placed, so the expected explosion point is read just
    // before the hit.
    Vec3 at = b->worldPosition();
    bullet->OnTriggerBegin(*crateBox);
    bullet->OnTriggerBegin(*crateBox);  // a second report of the same hit counts once
    f.Step();
    EXPECT_FALSE(bulletRef);
    EXPECT_FALSE(crateRef);
    EXPECT_EQ(PreferenceStore::Current().GetInt(std::string(PrefsName::questProgress) + "4", 0), 3);
    ASSERT_EQ(explosions.count(), 1);
    EXPECT_EQ(explosions.copies[0]->worldPosition(), at);
}
