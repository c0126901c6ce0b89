/*
 * Checks how pickups settle their kind, how rarely crystals stay, and how the magnet draws coins
 * and crystals in. Kinds and survival are random, so those tests lay out thousands of pickups and
 * compare counts with a tolerance of several standard deviations. The magnet tests call its
 * trigger handler or StartMagnitude directly, without relying on a real contact.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/FrameClock.h"
#include "tests/world/RunFixture.h"
#include "world/Bonus.h"

namespace {

/// Lays out `count` pickups of one kind under a room object and steps once, so that each has
/// settled its kind.
std::vector<Bonus*> LayOut(RunFixture& f, TypeBonus type, int count) {
    SceneObject* room = SceneObject::Create("pickups");
    std::vector<Bonus*> out;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("bonus", room);
        auto* b = o->AddScript<Bonus>();
        b->spriteRenderer = o->AddScript<SpriteRenderer>();
        b->spriteRenderer->sprite =
            "world/bonus_" + std::string(type == TypeBonus::random ? "random" : "laid");
        b->type = type;
        out.push_back(b);
    }
    // The kind is set after AddScript, so the draw has to wait for this frame; callers read the
    // settled type and whether the object is still active.
    f.Step();
    return out;
}

TEST(Pickup, RandomKindsAreUniformAndShowTheirSprite) {
    RunFixture f;
    f.Build();
    std::array<int, 9> present{};
    int drawnCrystals = 0;
    for (Bonus* b : LayOut(f, TypeBonus::random, 9000)) {
        int kind = static_cast<int>(b->type);
        // These stop the test at once, because the value is used as an index into two tables
        // below.
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 8);  // never stays random
        EXPECT_EQ(b->spriteRenderer->sprite, f.run->bonusSprite[static_cast<size_t>(kind)]);
        if (b->type == TypeBonus::crystal) ++drawnCrystals;
        if (b->object().activeSelf()) ++present[static_cast<size_t>(kind)];
    }
    // 1000 expected per kind (sd about 30); a drawn crystal survives one time in ten.
    for (int kind = 0; kind < 9; ++kind) {
        if (kind == static_cast<int>(TypeBonus::crystal)) continue;
        EXPECT_NEAR(present[static_cast<size_t>(kind)], 1000, 120) << kind;
    }
    EXPECT_NEAR(drawnCrystals, 1000, 120);
    // One in nine is drawn as a crystal and one in ten of those stays: 9000 / 90 = 100, with a
    // deviation near 10.
    EXPECT_NEAR(present[static_cast<size_t>(TypeBonus::crystal)], 100, 35);
}

TEST(Pickup, LaidOutCrystalsSurviveOneTimeInTen) {
    RunFixture f;
    f.Build();
    int present = 0;
    for (Bonus* b : LayOut(f, TypeBonus::crystal, 3000)) present += b->object().activeSelf() ? 1 : 0;
    EXPECT_NEAR(present, 300, 50);  // sd about 16
    int coins = 0;
    // Coins are the counter-check: every one stays, so the thinning belongs to crystals and not to
    // laying out.
    for (Bonus* b : LayOut(f, TypeBonus::money, 50)) coins += b->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(coins, 50);
}

TEST(Pickup, MagnetPullsOnlyCoinsAndCrystals) {
    RunFixture f;
    f.Build();
    f.run->GetCharacterBonus(TypeBonus::magnit);
    SceneObject* zone = &f.character->magnit->object();
    for (TypeBonus type : {TypeBonus::money, TypeBonus::crystal, TypeBonus::health, TypeBonus::magnit,
                           TypeBonus::speed, TypeBonus::badcontrol}) {
        SceneObject* o = SceneObject::Create("bonus");
        auto* b = o->AddScript<Bonus>();
        b->type = type;
        auto* box = o->AddScript<Collider>();
        // No frame runs between creating the pickup and this call, so a crystal has not yet faced
        // its survival draw and cannot be missing by chance.
        f.character->magnit->OnTriggerBegin(*box);
        bool pulled = type == TypeBonus::money || type == TypeBonus::crystal;
        EXPECT_EQ(b->isMagnitude, pulled) << static_cast<int>(type);
        EXPECT_EQ(b->targetMagnit.get(), pulled ? zone : nullptr);
    }
}

// The pull is a fixed 20 units per second: no speed factor, no pause, and it outlives the magnet.
TEST(Pickup, PulledCoinFliesAtTwentyUnitsPerSecondWhateverHappens) {
    RunFixture f;
    f.Build();
    SceneObject* target = SceneObject::Create("target");
    target->SetWorldPosition({40, 0, 0});
    SceneObject* o = SceneObject::Create("coin");
    o->SetWorldPosition({0, 0, 0});
    auto* coin = o->AddScript<Bonus>();
    // Lets the pickup settle before the factors and the pause are set.
    f.Step();
    GameController::speedGame = 1.8f;
    GameController::speedSlow = 0.8f;
    f.run->Pause();
    coin->StartMagnitude(target);
    // 30 frames at 20 / 60 units each make 10. With the two speed factors applied it would be
    // 14.4, and with the pause obeyed 0.
    f.Step(30);
    EXPECT_NEAR(o->worldPosition().x, 10.0f, 1e-3f);
    f.run->UnPause();
    // 120 more frames could carry it 40 units, to 50, so ending at exactly 40 shows that the last
    // step is cut short at the target.
    f.Step(120);  // reaches the target and stops there
    EXPECT_FLOAT_EQ(o->worldPosition().x, 40.0f);
}

}  // namespace
