/*
 * Drives the run controller frame by frame through a small built scene and checks room laying,
 * speed growth, damage, timed pickups, pausing, the health bar and called-in hazards. Each test
 * makes its own RunFixture and calls Build() before it touches the controller, because the scene
 * pointers are null until then. Results are read partly from the controller and partly from static
 * factors in GameController and GlobalValues, which outlive a single run. Timed behaviour is
 * reached by stepping frames, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HealthBar.h"
#include "core/PrefsName.h"
#include "core/RoomTiers.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "tests/world/RunFixture.h"

namespace {

TEST(RunController, StartLaysEmptyEasyEasyAtSpeedOne) {
    RunFixture f;
    f.Build();
    const auto& rooms = f.run->CreatedRooms();
    ASSERT_TRUE(rooms[0] && rooms[1] && rooms[2]);
    EXPECT_EQ(RunFixture::RoomId(rooms[0].get()), 0);
    // Slot 0 is the empty starting room with id 0. The next two must come from ids 1 to 8 and
    // stand at x = 28 and 56.
    for (int slot : {1, 2}) {
        int id = RunFixture::RoomId(rooms[slot].get());
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 8);
        EXPECT_FLOAT_EQ(rooms[slot]->localPosition().x, 28.0f * static_cast<float>(slot));
    }
    EXPECT_EQ(f.run->NumRoom(), 3);
    EXPECT_EQ(GameController::speedGame, 1.0f);
    EXPECT_EQ(f.run->StateName(), "running");
}

// Ids shared by neighbouring tiers (22..25 by the hard and expert ones) make a tier change the
// likely place for a repeat; many seeds go through it.
TEST(RunController, RoomIdsFollowTheTiersAndNeverRepeat) {
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        RunFixture f(seed);
        f.Build();
        // Room 2 is the last one laid by Build(), so the first room added in the loop already has
        // a neighbour to differ from.
        int previous = RunFixture::RoomId(f.run->CreatedRooms()[2].get());
        // n is the zero-based index of the room about to be laid: with rooms 0 to 2 in place, the
        // first pass lays room 3 and NumRoom() becomes 4.
        for (int n = 3; n < 66; ++n) {
            f.PassMiddleRoom();
            ASSERT_EQ(f.run->NumRoom(), n + 1) << "seed " << seed;
            int id = RunFixture::RoomId(f.run->CreatedRooms()[2].get());
            ASSERT_NE(id, previous) << "seed " << seed << " room " << n;
            const RoomTiers::Tier& tier = RoomTiers::Of(RoomTiers::ForRunRoom(n));
            ASSERT_GE(id, tier.firstId) << "room " << n;
            ASSERT_LE(id, tier.lastId) << "room " << n;
            previous = id;
            // Never more than three rooms on the road, placed one width apart.
            int alive = 0;
            // A room whose destruction has been requested can still be listed under the road, so
            // it counts as 0 here.
            for (const auto& room : f.road->children()) alive += room->destroyRequested() ? 0 : 1;
            ASSERT_EQ(alive, 3) << "room " << n;
            // Positions grow from the start of the run and are not relative to the camera: room 3
            // stands at 84, room 65 at 1820.
            ASSERT_FLOAT_EQ(f.run->CreatedRooms()[2]->localPosition().x, 28.0f * static_cast<float>(n));
        }
    }
}

TEST(RunController, SpeedTakesFortyOneStepsToItsCap) {
    RunFixture f;
    f.Build();
    float expected = 1.0f;
    // Adds the step 41 times instead of multiplying, because repeated float addition rounds
    // differently and the comparison below is exact.
    for (int i = 0; i < 41; ++i) expected += 0.02f;
    // Sixty rooms are 19 more than the 41 steps need, so the speed must also stay put once it has
    // reached 1 + 41 * 0.02 = 1.82.
    for (int i = 0; i < 60; ++i) f.PassMiddleRoom();
    EXPECT_EQ(GameController::speedGame, expected);
    EXPECT_NEAR(GameController::speedGame, 1.82f, 1e-4f);
}

struct DamageCase {
    float damage;
    bool ends;
};

TEST(RunController, RunEndsWhenHealthDropsBelowOne) {
    // A run starts with 100 health. Damage of 99.5 leaves 0.5 and ends it, while 99 leaves exactly
    // 1 and does not, so the limit is "below one" and not "zero or less".
    for (DamageCase c : {DamageCase{99.5f, true}, DamageCase{99.0f, false}, DamageCase{100.0f, true},
                         DamageCase{150.0f, true}}) {
        RunFixture f;
        f.Build();
        f.run->GetCharacterDamage(c.damage);
        EXPECT_EQ(GlobalValues::isPause, c.ends) << c.damage;
        // No continue offer or result window in this scene: a dead run stays paused as "dead".
        EXPECT_EQ(f.run->StateName(), c.ends ? "dead" : "running") << c.damage;
    }
}

TEST(RunController, BadAndReverseControlCombineAndRestart) {
    RunFixture f;
    f.Build();
    f.run->GetCharacterBonus(TypeBonus::reversecontrol);
    f.StepSeconds(4);
    f.run->GetCharacterBonus(TypeBonus::badcontrol);
    f.Step();
    // Reverse control contributes -1 and bad control 0.5, and the product shows that the second
    // pickup did not replace the first.
    EXPECT_EQ(GameController::badSensitivity * GameController::reverseControl, -0.5f);
    EXPECT_TRUE(f.character->badScreenEffect->activeSelf());

    f.StepSeconds(3);                                 // 7 s of reverse, 3 s of bad control
    f.run->GetCharacterBonus(TypeBonus::badcontrol);  // restarts its 8 s from here
    // Reverse control is now about 8.2 s old and past its 8 s. Bad control is 1.2 s into its
    // second period; had the second pickup not restarted it, it would be at about 4.2 s.
    f.StepSeconds(1.2f);
    // Reverse ended and took the shared overlay with it; bad control still runs.
    EXPECT_EQ(GameController::reverseControl, 1.0f);
    EXPECT_EQ(GameController::badSensitivity, 0.5f);
    EXPECT_FALSE(f.character->badScreenEffect->activeSelf());

    f.StepSeconds(6.6f);  // 7.8 s after the second bad pickup
    EXPECT_EQ(GameController::badSensitivity, 0.5f);
    // Brings bad control to 8.2 s after its restart. The checks sit 0.2 s either side of the 8 s
    // end, so a frame of rounding cannot change the result.
    f.StepSeconds(0.4f);
    EXPECT_EQ(GameController::badSensitivity, 1.0f);
}

TEST(RunController, PausedEffectTimersStandStill) {
    RunFixture f;
    f.Build();
    f.run->GetCharacterBonus(TypeBonus::badcontrol);
    f.StepSeconds(4);
    f.run->Pause();
    f.StepSeconds(10);
    // Counting the paused time, 14 s have passed. The effect would be long over if its timer had
    // run during the pause.
    EXPECT_EQ(GameController::badSensitivity, 0.5f);
    f.run->UnPause();
    // Only unpaused time adds up: 4 + 4.2 = 8.2 s, just past the 8 s length.
    f.StepSeconds(4.2f);
    EXPECT_EQ(GameController::badSensitivity, 1.0f);
}

// One pickup kind with the two quest counters and the sound clip expected after it is collected
// once.
struct PickupCase {
    TypeBonus type;
    int powerUpCount;  // "QuestProgress2"
    int coinCount;     // "QuestProgress3"
    const char* sound;
};

TEST(RunController, PickupsCountForQuestsAndPlayTheirSound) {
    const PickupCase cases[] = {
        {TypeBonus::money, 0, 10, "sounds/sfx1_coin"},
        {TypeBonus::crystal, 0, 0, "sounds/sfx1_coin"},
        {TypeBonus::health, 1, 0, "sounds/sfx3_health"},
        {TypeBonus::magnit, 1, 0, "sounds/sfx5_powerup"},
        {TypeBonus::speed, 1, 0, "sounds/sfx4_bad"},
        {TypeBonus::time, 1, 0, "sounds/sfx5_powerup"},
        {TypeBonus::invulnerability, 1, 0, "sounds/sfx5_powerup"},
        {TypeBonus::reversecontrol, 1, 0, "sounds/sfx4_bad"},
        {TypeBonus::badcontrol, 1, 0, "sounds/sfx4_bad"},
    };
    for (const PickupCase& c : cases) {
        RunFixture f;
        GlobalValues::multiplyAdd = 5;  // 10 coins per coin
        f.Build();
        // The money pickup below must still give 10 coins, so the controller has to take the
        // multiplier while it is being built. Clearing it here also keeps the value from reaching
        // later tests.
        GlobalValues::multiplyAdd = 0;
        f.run->GetCharacterBonus(c.type);
        auto& store = PreferenceStore::Current();
        std::string q(PrefsName::questProgress);
        EXPECT_EQ(store.GetInt(q + "2", 0), c.powerUpCount) << static_cast<int>(c.type);
        EXPECT_EQ(store.GetInt(q + "3", 0), c.coinCount) << static_cast<int>(c.type);
        // Stops the test if the list is empty, since the next check indexes its first entry.
        ASSERT_EQ(f.Effects().size(), 1u) << static_cast<int>(c.type);
        EXPECT_EQ(f.Effects()[0], c.sound);
        EXPECT_EQ(f.run->MoneyForLvl(), c.type == TypeBonus::money ? 10 : 0);
        EXPECT_EQ(f.run->CrystalForLvl(), c.type == TypeBonus::crystal ? 1 : 0);
        // Health at full health stays at the maximum.
        EXPECT_EQ(f.run->CurHP(), f.run->MaxHP());
    }
}

TEST(RunController, UnknownBonusKindIsIgnored) {
    RunFixture f;
    f.Build();
    // Values outside the known kinds must fall through without a sound or quest progress.
    for (int kind : {9, -1, 42}) f.run->GetCharacterBonus(static_cast<TypeBonus>(kind));
    EXPECT_TRUE(f.Effects().empty());
    EXPECT_EQ(PreferenceStore::Current().GetInt(std::string(PrefsName::questProgress) + "2", 0), 0);
}

TEST(RunController, HealthPickupHealsUpToTheMaximum) {
    RunFixture f;
    f.Build();
    // Leaves 30 health. The first pickup adds 50 to make 80; the second would make 130 and is cut
    // to the maximum of 100.
    f.run->GetCharacterDamage(70);
    f.run->GetCharacterBonus(TypeBonus::health);
    EXPECT_EQ(f.run->CurHP(), 80.0f);
    f.run->GetCharacterBonus(TypeBonus::health);
    EXPECT_EQ(f.run->CurHP(), 100.0f);
}

TEST(RunController, NewRunResetsTheFactorsOfTheLastOne) {
    // Stands in for what an earlier run left behind: these are statics, so a new controller has to
    // reset them itself.
    GameController::speedCamPickup = 1.25f;
    GameController::speedSlow = 0.8f;
    GameController::reverseControl = -1;
    GlobalValues::isPause = true;
    RunFixture f;
    // Set a second time because the fixture's constructor has just cleared it; without this line
    // the last check would prove nothing.
    GlobalValues::isPause = true;
    f.Build();
    EXPECT_EQ(GameController::speedCamPickup, 1.0f);
    EXPECT_EQ(GameController::speedSlow, 1.0f);
    EXPECT_EQ(GameController::reverseControl, 1.0f);
    EXPECT_FALSE(GlobalValues::isPause);
}

}  // namespace

namespace {

TEST(RunController, HealthBarEasesTowardItsTargetAndStaysInRange) {
    RunFixture f;
    f.Build();
    SceneObject* barObj = SceneObject::Create("bar");
    auto* fill = barObj->AddScript<Image>();
    fill->type = Image::Type::Filled;
    auto* bar = barObj->AddScript<HealthBar>();
    bar->currentHP = fill;
    f.Step();

    bar->ChangeHP(0.7f);
    // The bar starts full, so ten frames at 0.01 bring it from 1.0 to 0.9.
    f.Step(10);
    EXPECT_NEAR(fill->fillAmount, 0.9f, 1e-4f);  // 0.01 per frame
    // The way from 0.9 to 0.7 takes 20 frames; the other 20 give the bar time to overshoot if it
    // were going to.
    f.Step(40);
    EXPECT_NEAR(fill->fillAmount, 0.7f, 0.005f);  // and then it rests
    float rest = fill->fillAmount;
    f.Step(10);
    EXPECT_EQ(fill->fillAmount, rest);

    bar->ChangeHP(-0.4f);  // more damage than health left
    // From 0.7 the bar needs about 70 frames to empty. The remaining ones show that it stops at
    // exactly 0 and does not follow the negative target.
    f.Step(200);
    EXPECT_EQ(fill->fillAmount, 0.0f);
}

TEST(RunController, CalledInHazardsAppearAboveTheViewUnderTheCamera) {
    RunFixture f;
    f.Build();
    f.run->enemyInvestigator = Prefab(
        "Investigator", [](SceneObject* parent) { return SceneObject::Create("investigator", parent); });
    // Moves the camera off the origin so that a hazard placed in world space could not pass: local
    // x 0 under the camera must read as world x 120.
    f.cam->SetWorldPosition({120, 0, 0});
    f.run->SpawnInvestigator();
    f.run->SpawnOilDrone();  // no template laid out: logged, nothing spawned
    SceneObject* spawned = f.cam->FindChild("investigator");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->localPosition(), Vec3(0, 6, 100));
    EXPECT_FLOAT_EQ(spawned->worldPosition().x, 120.0f);
}

}  // namespace
