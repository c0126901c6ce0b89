/*
 * Drives AudioSource scripts against an output that writes down what it is asked to play, so sound
 * rules can be checked without a sound device. The output is shared state reached through
 * AudioOutput::Current(): a RecordingAudioOutput built without arguments installs itself there and
 * uninstalls itself when destroyed. Most tests therefore create the recorder first and play
 * afterwards. The last one reverses that order, to check what moves over when the output changes
 * under sources that were already told to play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/port/AudioOutput.h"
#include "tests/engine/EngineFixture.h"

using Strings = std::vector<std::string>;

class Audio : public ::testing::Test, public EngineFixture {
protected:
    // Null until MakeService runs. Destroying the service takes its sources along, so a test must
    // not use these pointers after that.
    SceneObject* service = nullptr;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;

    // The sound service's shape: one effects source and one music source on one object.
    void MakeService() {
        service = SceneObject::Create("Sound");
        effects = service->AddScript<AudioSource>();
        music = service->AddScript<AudioSource>();
        music->kind = AudioSource::Kind::Music;
        music->clip = "music/night_run";
        music->loop = true;
        // Carries out the pending creates at once, so a test can play the sources without stepping
        // first. The effects source has no clip yet; each test sets its own.
        engine->FlushCreates();
    }
};

TEST_F(Audio, WithoutAnOutputNothingPlaysAndNothingFails) {
    MakeService();
    effects->clip = "sounds/sfx1_coin";
    effects->Play();
    effects->SetVolume(0.3f);
    music->Play();
    music->Pause();
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    SceneObject::Destroy(service);
    Step(2);
}

TEST_F(Audio, RecorderKeepsOneEffectsChannelAndWritesDownEveryPlay) {
    RecordingAudioOutput out;
    MakeService();
    AudioSource* other = service->AddScript<AudioSource>();  // a second effects source
    engine->FlushCreates();

    effects->clip = "sounds/sfx1_coin";
    effects->SetVolume(0.5f);
    effects->Play();
    other->clip = "sounds/sfx6_shot";
    other->Play();  // cuts the coin
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(out.currentEffect(), other);
    effects->clip = "sounds/sfx2_hit";
    effects->Play();  // and back
    EXPECT_FALSE(other->isPlaying());

    music->Play();
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effects->isPlaying());  // music has its own channel

    // A resume is written down as a play of its own, hence the music twice: entry 3 is the fresh
    // start, entry 4 the one after Pause.
    EXPECT_EQ(out.PlayedClips(), (Strings{"sounds/sfx1_coin", "sounds/sfx6_shot", "sounds/sfx2_hit",
                                          "music/night_run", "music/night_run"}));
    ASSERT_EQ(out.played().size(), 5u);
    EXPECT_FLOAT_EQ(out.played()[0].volume, 0.5f);
    // The second effects source never had its volume set, so it plays at the default of 1.
    EXPECT_FLOAT_EQ(out.played()[1].volume, 1.0f);
    EXPECT_FALSE(out.played()[3].resumed);
    EXPECT_TRUE(out.played()[4].resumed);
    EXPECT_TRUE(out.played()[4].loop);
    EXPECT_EQ(out.played()[4].kind, AudioSource::Kind::Music);
}

TEST_F(Audio, VolumeReachesAPlayingSoundAtOnceAndIsClamped) {
    RecordingAudioOutput out;
    MakeService();
    music->Play();
    music->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(out.HeardVolume(*music), 0.25f);
    music->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_FLOAT_EQ(out.HeardVolume(*music), 1.0f);
    music->SetVolume(-2);
    EXPECT_FLOAT_EQ(out.HeardVolume(*music), 0.0f);
    // Volume 0 only mutes: -2 is clamped to 0 and the source still counts as playing.
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(Audio, StoppingFinishingAndDestroyingEndTheSound) {
    RecordingAudioOutput out;
    MakeService();
    effects->clip = "sounds/sfx0_click";
    effects->Play();
    out.Finish(*effects);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(out.currentEffect(), nullptr);
    music->Play();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    EXPECT_FALSE(out.played().back().resumed);  // a stopped source starts over

    // Both sources are sounding when their object is destroyed, the case in which the output could
    // keep a stale pointer.
    effects->Play();
    SceneObject::Destroy(service);
    Step();
    EXPECT_EQ(out.currentEffect(), nullptr);
    Step(2);  // freed: the recorder forgot both sources
}

TEST_F(Audio, RecorderUninstallsItselfWhenDestroyed) {
    {
        RecordingAudioOutput out;
        EXPECT_EQ(&AudioOutput::Current(), &out);
    }
    MakeService();
    music->Play();  // the silent output again
    EXPECT_FALSE(music->isPlaying());
}

// The first scene's music can start before the real output is connected (the window's mixer
// comes up after the scene was built): the output connected later plays what is meant to play.
TEST_F(Audio, MusicMeantToPlayMovesToAnOutputConnectedLater) {
    MakeService();
    AudioSource* once = service->AddScript<AudioSource>();  // music that does not loop
    once->kind = AudioSource::Kind::Music;
    once->clip = "music/jingle";
    AudioSource* paused = service->AddScript<AudioSource>();
    paused->kind = AudioSource::Kind::Music;
    paused->clip = "music/paused";
    paused->loop = true;
    engine->FlushCreates();
    effects->clip = "sounds/sfx1_coin";

    music->SetVolume(0.4f);
    music->Play();  // on the silent placeholder
    effects->Play();
    paused->Play();
    paused->Pause();
    // Installing the recorder is what starts the music on it, with the volume set earlier. No
    // source is played again here.
    RecordingAudioOutput first;
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(first.HeardVolume(*music), 0.4f);
    EXPECT_EQ(first.PlayedClips(), Strings{"music/night_run"}) << "effects and paused music stay behind";

    once->Play();
    // Without loop the end is final, so this source must be absent from the next output's list.
    first.Finish(*once);  // its clip ran out
    RecordingAudioOutput second(false);
    AudioOutput::SetCurrent(&second);
    EXPECT_EQ(second.PlayedClips(), Strings{"music/night_run"}) << "an ended clip is not started again";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(first.IsPlaying(*music)) << "the old output stops it";

    // Stop also withdraws the wish to play, which a change of output would otherwise carry over.
    music->Stop();
    AudioOutput::SetCurrent(&first);
    EXPECT_FALSE(music->isPlaying()) << "stopped music stays stopped";
    // Both recorders are locals, so neither may stay installed past this test.
    AudioOutput::SetCurrent(nullptr);
}
