// Audio through SDL_mixer on SDL's dummy audio driver (no sound card needed): one effects channel
// that a new effect cuts, one music stream with pause and resume, volumes applied at once.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/SdlAudioOutput.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "tests/engine/EngineFixture.h"

namespace {
struct SdlAudioOutputTest : ::testing::Test, EngineFixture {
    // A member is destroyed before the EngineFixture base that holds the engine, which is why the
    // destructor resets the engine by hand first.
    SdlAudioOutput audio;
    // The scene objects own the sources; these pointers stay null until Open, so each test calls
    // it before anything else.
    AudioSource* coin = nullptr;
    AudioSource* hit = nullptr;
    AudioSource* music = nullptr;

    void Open(const char* driver) {
        // SDL reads the variable when its audio starts, so it has to be set before audio.Open.
        setenv("SDL_AUDIODRIVER", driver, 1);
        audio.Open(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        // Made current before the sources exist and take their first step, so they have an output
        // to play through.
        AudioOutput::SetCurrent(&audio);
        coin = Source("sounds/sfx1_coin", AudioSource::Kind::Effects);
        hit = Source("sounds/sfx2_hit", AudioSource::Kind::Effects);
        music = Source("music/night_run", AudioSource::Kind::Music);
        music->loop = true;
        Step();
    }
    static AudioSource* Source(const char* clip, AudioSource::Kind kind) {
        auto* s = SceneObject::Create(clip)->AddScript<AudioSource>();
        s->clip = clip;
        s->kind = kind;
        return s;
    }
    ~SdlAudioOutputTest() override {
        engine.reset();  // sources forget themselves while the output still exists
        // The current output is a global pointer, and it must not outlive the member it points to.
        AudioOutput::SetCurrent(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
};
}  // namespace

TEST_F(SdlAudioOutputTest, ANewEffectCutsThePreviousOneAndVolumesApplyAtOnce) {
    Open("dummy");
    ASSERT_TRUE(audio.deviceOpen()) << SDL_GetError();
    for (const char* clip : {"sounds/sfx0_click", "sounds/sfx6_shot", "music/night_run"})
        EXPECT_TRUE(audio.HasClip(clip)) << clip << " preloaded";

    coin->Play();
    EXPECT_TRUE(coin->isPlaying());
    hit->SetVolume(0.5f);
    hit->Play();
    EXPECT_FALSE(coin->isPlaying()) << "the hit cut the coin";
    EXPECT_TRUE(hit->isPlaying());
    // A volume of -1 only queries the channel. The mixer's full volume is 128, so 0.5 reads back
    // as 64, and 0.25 below as 32.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    hit->SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(0, -1), 32) << "a playing effect takes a new volume at once";
    coin->SetVolume(1);
    EXPECT_EQ(Mix_Volume(0, -1), 32) << "a source that is not on the channel leaves it alone";

    music->SetVolume(0.75f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // 0.75 x 128 = 96, read from the music stream's own volume, which is separate from channel 0.
    EXPECT_EQ(Mix_VolumeMusic(-1), 96);
    EXPECT_TRUE(hit->isPlaying()) << "music has its own stream";
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->Play();
    EXPECT_TRUE(music->isPlaying()) << "play after pause resumes";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SdlAudioOutputTest, WithoutAnAudioDeviceTheGamePlaysSilentAndBehavesTheSame) {
    // SDL has no driver of this name, so opening the device fails and the silent path is taken.
    Open("no-such-driver");
    EXPECT_FALSE(audio.deviceOpen());
    coin->Play();
    // Unlike the music below, an effect does not count as playing without a device.
    EXPECT_FALSE(coin->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying()) << "music counts as playing, as it would with sound";
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
}

TEST(SdlAudioVolume, MapsZeroToOneOntoTheMixersRange) {
    struct Case {
        // Values outside 0 to 1 are clamped: -1 gives 0 and 2 gives 128. NaN needs its own case
        // because every ordering comparison with it is false and converting it to int is
        // undefined; it has to come out as silence.
        float volume;
        int mixer;
    } cases[] = {{0, 0}, {1, 128}, {0.5f, 64}, {-1, 0}, {2, 128}, {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(SdlAudioOutput::MixerVolume(c.volume), c.mixer) << c.volume;
}
