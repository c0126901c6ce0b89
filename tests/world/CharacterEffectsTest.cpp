/*
 * Plays a short run frame by frame and checks how timed effects, oil, hits and the stored skin act
 * on the character. Every test builds its own RunFixture, and values that setup reads, such as the
 * skin or the magnet upgrade, have to be set before Build. Pickups go in through
 * GetCharacterBonus, while contacts are made by handing a collider straight to the character. Time
 * advances in whole frames, so checks on durations sit slightly off the expected edge or allow a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include "core/PrefsName.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "tests/world/RunFixture.h"
#include "world/Bonus.h"
#include "world/Enemy.h"
#include "world/Oil.h"

namespace {

/// An object the character can touch, carrying the script T.
template <typename T>
struct Touchable {
    SceneObject* object;
    T* script;
    Collider* box;
    // No position is set, because the tests pass the box to ColiderEnter2D or ColiderExit2D
    // themselves and need no real overlap.
    explicit Touchable(const char* name) {
        object = SceneObject::Create(name);
        script = object->AddScript<T>();
        box = object->AddScript<Collider>();
    }
};

// Seconds until `running` turns false, counting frames from now (at least one, at most `limit`).
template <typename F>
float SecondsUntilOff(RunFixture& f, F running, float limit = 40) {
    // Steps before it asks, so an effect that is already off still yields 1/60 s. One that never
    // ends yields the limit, 40 s or 2400 frames by default, which fails the comparison instead of
    // hanging the test.
    int frames = 0;
    do {
        f.Step();
        ++frames;
    } while (running() && frames < static_cast<int>(limit * 60));
    return static_cast<float>(frames) / 60.0f;
}

TEST(CharacterEffects, PickupStartsStackOrResetAsEachEffectSays) {
    struct Case {
        TypeBonus type;
        float endsAfterSecond;  // seconds after the second pickup, 3 s after the first
    };
    // A pickup lasts 10 s. An effect that stacks has 7 s left at the second pickup and gains 10,
    // which makes 17; one that resets starts again at 10.
    for (Case c : {Case{TypeBonus::magnit, 17}, Case{TypeBonus::time, 10},
                   Case{TypeBonus::invulnerability, 17}, Case{TypeBonus::speed, 10}}) {
        RunFixture f;
        f.Build();
        Character* ch = f.character;
        auto running = [&] {
            switch (c.type) {
                case TypeBonus::magnit:
                    return ch->MagnitIsActive();
                case TypeBonus::time:
                    return ch->SlowIsActive();
                case TypeBonus::invulnerability:
                    return ch->ShieldIsActive();
                default:
                    return ch->SpeedPickupIsActive();
            }
        };
        f.run->GetCharacterBonus(c.type);
        f.StepSeconds(3);
        f.run->GetCharacterBonus(c.type);
        EXPECT_NEAR(SecondsUntilOff(f, running), c.endsAfterSecond, 0.05f) << static_cast<int>(c.type);
    }
}

TEST(CharacterEffects, MagnetZoneAndSlowFactorFollowTheirEffects) {
    RunFixture f;
    f.Build();
    f.run->GetCharacterBonus(TypeBonus::magnit);
    f.run->GetCharacterBonus(TypeBonus::time);
    f.Step();
    EXPECT_TRUE(f.character->magnit->object().activeSelf());
    EXPECT_EQ(GameController::speedSlow, 0.8f);
    // Both effects last 10 s and one frame has already passed, so this lands just beyond their
    // end.
    f.StepSeconds(10.1f);
    EXPECT_FALSE(f.character->magnit->object().activeSelf());
    EXPECT_EQ(GameController::speedSlow, 1.0f);
    EXPECT_EQ(f.character->CurTimeMagnit(), 10.0f);  // back at rest
}

TEST(CharacterEffects, ButtonStartsUseTheUpgradeDuration) {
    RunFixture f;
    // Build must see the upgrade. Clearing it right afterwards keeps the global from leaking into
    // later tests and does not shorten the presses below: two of 20 s, less the 5 s played between
    // them, leave 35.
    GlobalValues::magnitAdd = 3;  // 20 s per press
    f.Build();
    GlobalValues::magnitAdd = 0;
    f.character->StartActiveMagnit();
    f.StepSeconds(5);
    f.character->StartActiveMagnit();
    EXPECT_NEAR(SecondsUntilOff(f, [&] { return f.character->MagnitIsActive(); }), 35.0f, 0.05f);
    ASSERT_EQ(f.Effects().size(), 2u);
    EXPECT_EQ(f.Effects()[0], "sounds/sfx5_powerup");
}

TEST(CharacterEffects, ShieldBlinksOnlyInItsLastTwoSeconds) {
    RunFixture f;
    f.Build();
    f.run->GetCharacterBonus(TypeBonus::invulnerability);
    Animator* blink = f.character->shield;
    EXPECT_TRUE(blink->object().activeSelf());
    EXPECT_TRUE(f.character->IsProtected());
    // Brackets the start of the blink, 8 s into the 10: at 7.9 s the shield is still steady, at
    // 8.1 s it blinks, and at 10.1 s it has gone.
    f.StepSeconds(7.9f);
    EXPECT_FALSE(blink->IsPlaying());
    EXPECT_EQ(blink->target->color, Color::White());
    f.StepSeconds(0.2f);
    EXPECT_TRUE(blink->IsPlaying());
    EXPECT_EQ(blink->currentClip(), "Shield");
    f.StepSeconds(2);
    EXPECT_FALSE(blink->object().activeSelf());
    EXPECT_FALSE(f.character->IsProtected());
}

TEST(CharacterEffects, CameraFactorStaysUpWhileShieldOrSpeedRuns) {
    for (bool shieldFirst : {true, false}) {
        RunFixture f;
        f.Build();
        TypeBonus first = shieldFirst ? TypeBonus::invulnerability : TypeBonus::speed;
        TypeBonus second = shieldFirst ? TypeBonus::speed : TypeBonus::invulnerability;
        f.run->GetCharacterBonus(first);
        f.StepSeconds(5);
        f.run->GetCharacterBonus(second);
        // The first effect ends at 10 s and the second at 15. At 10.2 s the factor must survive
        // the end of the first; at 15.2 s nothing holds it up any more.
        f.StepSeconds(5.2f);  // the first has ended
        EXPECT_EQ(GameController::speedCamPickup, 1.25f) << shieldFirst;
        f.StepSeconds(5);  // both have ended
        EXPECT_EQ(GameController::speedCamPickup, 1.0f) << shieldFirst;
        EXPECT_FALSE(f.character->upSpeed->activeSelf());
    }
}

TEST(CharacterEffects, NestedOilSlicksSlowByNineAndRestore) {
    RunFixture f;
    f.Build();
    Touchable<Oil> a("oilA"), b("oilB");
    Character* ch = f.character;
    ch->ColiderEnter2D(*a.box);
    EXPECT_FLOAT_EQ(ch->speed, 1.0f / 3);
    ch->ColiderEnter2D(*b.box);
    EXPECT_FLOAT_EQ(ch->speed, 1.0f / 9);
    // Leaves the first slick while still inside the second. Each exit undoes one division by three
    // whichever slick it belongs to, so 1/9 returns to 1/3.
    ch->ColiderExit2D(*a.box);
    EXPECT_FLOAT_EQ(ch->speed, 1.0f / 3);
    ch->ColiderExit2D(*b.box);
    EXPECT_FLOAT_EQ(ch->speed, 1.0f);
}

TEST(CharacterEffects, HitBlinksAndProtectsButPickupsStillCount) {
    RunFixture f;
    f.Build();
    Touchable<Enemy> mine("mine");
    mine.script->damage = 30;
    Touchable<Bonus> coin("coin");
    Character* ch = f.character;

    ch->ColiderEnter2D(*mine.box);
    EXPECT_EQ(f.run->CurHP(), 70.0f);
    EXPECT_EQ(f.Effects().back(), "sounds/sfx2_hit");
    EXPECT_EQ(f.skinSprite->color.a, 0.5f);

    ch->ColiderEnter2D(*mine.box);  // during the blink: nothing
    EXPECT_EQ(f.run->CurHP(), 70.0f);
    ch->ColiderEnter2D(*coin.box);  // collected all the same
    EXPECT_EQ(f.run->MoneyForLvl(), 1);
    EXPECT_FALSE(coin.object->activeSelf());

    // The blink has to be over before the pause, or leftover protection would explain the missing
    // damage and the paused check would prove nothing. Once the run resumes, the same mine takes
    // 30 more, from 70 to 40.
    f.StepSeconds(2.1f);
    EXPECT_FALSE(ch->IsProtected());
    EXPECT_EQ(f.skinSprite->color.a, 1.0f);
    f.run->Pause();
    ch->ColiderEnter2D(*mine.box);  // a paused run takes no damage
    EXPECT_EQ(f.run->CurHP(), 70.0f);
    f.run->UnPause();
    ch->ColiderEnter2D(*mine.box);
    EXPECT_EQ(f.run->CurHP(), 40.0f);
}

TEST(CharacterEffects, FollowsTheCursorAlsoWhilePaused) {
    RunFixture f;
    f.Build();
    f.cursor->SetLocalPosition({2, -3, 0});
    f.run->Pause();
    SceneObject& body = f.character->object();
    float before = (body.localPosition() - f.cursor->localPosition()).Length();
    f.Step();
    float after = (body.localPosition() - f.cursor->localPosition()).Length();
    // Each frame closes speed * frame time of the gap.
    EXPECT_NEAR(after, before * (1 - FrameClock::deltaTime), 1e-4f);
    // Each frame leaves 59/60 of the gap, so 600 frames leave about 0.00004 of it, well inside the
    // tolerance.
    f.StepSeconds(10);
    EXPECT_NEAR(body.localPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.localPosition().y, -3.0f, 1e-3f);
}

TEST(CharacterEffects, StoredSkinOutsideTheListShowsSkinZero) {
    for (int stored : {0, 11, -1}) {
        RunFixture f;
        int skinLines = 0;
        // The listener must be in place before Build, where the skin is chosen, and must be
        // removed before the iteration ends because it refers to the local counter. The values 11
        // and -1 log one line each; 0 is a valid choice and logs none.
        Log::SetListener([&](std::string_view, std::string_view line) {
            if (line.find("CurrentSkin") != std::string_view::npos) ++skinLines;
        });
        f.store.SetInt(PrefsName::currentSkin, stored);
        f.Build();
        Log::SetListener(nullptr);
        EXPECT_TRUE(f.skin->activeSelf()) << stored;
        EXPECT_NE(f.character->animator, nullptr) << stored;
        EXPECT_EQ(skinLines, stored == 0 ? 0 : 1) << stored;
    }
}

}  // namespace
