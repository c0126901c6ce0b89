/*
 * Checks the sound service: one instance, volumes taken from the store, music started once, and
 * effects chosen by number. The tests use RunFixture for its engine and recording output and never
 * call Build(), so the recorded clips come from the service alone. Sound::instance() has to be
 * asked for after the fixture exists.
 */
#include <gtest/gtest.h>

#include "core/PrefsName.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "screens/Sound.h"
#include "tests/world/RunFixture.h"

namespace {

TEST(RunSound, OneServiceWithStoredVolumesSurvivesSceneLoads) {
    RunFixture f;
    // The volumes are stored before the service is first asked for, so the values checked below
    // must come from the store.
    f.store.SetFloat(PrefsName::sound, 0.3f);
    f.store.SetFloat(PrefsName::music, 0.6f);
    f.engine->RegisterScene("empty", [] { SceneObject::Create("Empty"); });
    Sound* sound = Sound::instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->object().name(), "Sound");
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.6f);
    ASSERT_EQ(f.Music().size(), 1u);
    EXPECT_EQ(f.Music()[0], "music/night_run");
    EXPECT_TRUE(sound->musicSource->loop);

    // A second copy (a template placed in a scene) removes itself.
    SceneObject* copy = SceneObject::Instantiate(Prefab("Sound", &Sound::Build));
    f.Step();
    EXPECT_TRUE(copy->isDestroyed());
    EXPECT_EQ(Sound::instance(), sound);

    f.engine->LoadSceneNow("empty");
    f.Step();
    EXPECT_EQ(Sound::instance(), sound);
    EXPECT_EQ(f.Music().size(), 1u);  // the music was started once
}

TEST(RunSound, SceneThatAsksForTheServiceWhileBeingBuiltGetsIt) {
    RunFixture f;
    Sound* seen = nullptr;
    f.engine->RegisterScene("first", [&] {
        // Asks from inside the scene's builder, while the load is still in progress; the service
        // must not be lost with that load.
        seen = Sound::instance();
        SceneObject::Create("First");
    });
    f.engine->LoadSceneNow("first");
    f.Step();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(Sound::instance(), seen);
    EXPECT_TRUE(seen->object().survivesSceneLoad());
    EXPECT_EQ(f.Music().size(), 1u);
    f.engine->LoadSceneNow("first");  // asks again: the same service, no second music start
    f.Step();
    EXPECT_EQ(Sound::instance(), seen);
    EXPECT_EQ(f.Music().size(), 1u);
}

TEST(RunSound, EffectsByNumberAndNothingOutsideTheList) {
    RunFixture f;
    Sound* sound = Sound::instance();
    const char* clips[] = {"sounds/sfx0_click",  "sounds/sfx1_coin", "sounds/sfx2_hit",
                           "sounds/sfx3_health", "sounds/sfx4_bad",  "sounds/sfx5_powerup",
                           "sounds/sfx6_shot"};
    for (int id = 0; id < 7; ++id) {
        sound->PlaySound(id);
        // Exactly one more clip per call, so a number that played nothing or played twice stops
        // the test here.
        ASSERT_EQ(f.Effects().size(), static_cast<size_t>(id + 1));
        EXPECT_EQ(f.Effects().back(), clips[id]);
    }
    // 7 and -1 lie just outside the valid 0 to 6, and number 3 is valid but has no clip. All three
    // must leave the count at 7.
    sound->PlaySound(7);
    sound->PlaySound(-1);
    sound->sound[3].clear();  // a missing clip
    sound->PlaySound(3);
    EXPECT_EQ(f.Effects().size(), 7u);
}

}  // namespace
