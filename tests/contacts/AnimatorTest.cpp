#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

AnimationClip FlipBook(const std::string& name, int frames, float fps, bool loop) {
    AnimationClip c;
    c.name = name;
    c.fps = fps;
    c.loop = loop;
    for (int i = 0; i < frames; ++i) c.frames.push_back(name + std::to_string(i));
    return c;
}
}  // namespace

class Animation : public ::testing::Test, public EngineFixture {
protected:
    SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;

    void Make(std::vector<AnimationClip> clips, bool autoPlay = true) {
        SceneObject* o = SceneObject::Create("skin");
        sprite = o->AddScript<SpriteRenderer>();
        anim = o->AddScript<Animator>();
        anim->clips = std::move(clips);
        anim->autoPlay = autoPlay;
        engine->FlushCreates();
    }
};

// The shown frame is floor(time × fps), time advancing by frame time × speed from the frame
// after the clip started (the first Step runs the script's first update).
struct SpeedCase {
    float speed;
    int steps;
};

class AnimationSpeed : public Animation, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimationSpeed, FramesAdvanceByFrameTimeTimesSpeed) {
    const SpeedCase sc = GetParam();
    Make({FlipBook("run", 8, 10, true)});
    anim->speed = sc.speed;
    Step(sc.steps);
    float time = 0;
    for (int i = 0; i < sc.steps; ++i) time += kFrame * std::max(sc.speed, 0.0f);  // below 0: frozen
    int expected = static_cast<int>(std::floor(time * 10 + 1e-4f)) % 8;
    EXPECT_EQ(sprite->sprite, "run" + std::to_string(expected))
        << "speed " << sc.speed << ", " << sc.steps << " frames";
    EXPECT_NEAR(anim->clipTime(), std::fmod(time, 0.8f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationSpeed,
                         ::testing::Values(SpeedCase{1, 5}, SpeedCase{1, 6}, SpeedCase{1, 13},
                                           SpeedCase{2, 6}, SpeedCase{0.5f, 12},
                                           SpeedCase{1, 50},  // wraps past 0.8 s
                                           SpeedCase{0, 90}, SpeedCase{-1, 10}));

TEST_F(Animation, SpeedZeroFreezesAndSpeedOneResumesWhereItStood) {
    Make({FlipBook("run", 8, 10, true)});
    Step(13);  // 0.2166 s: frame 2
    ASSERT_EQ(sprite->sprite, "run2");
    float frozenAt = anim->clipTime();
    anim->speed = 0;  // the pause
    Step(120);
    EXPECT_EQ(sprite->sprite, "run2");
    EXPECT_EQ(anim->clipTime(), frozenAt);
    EXPECT_TRUE(anim->IsPlaying());
    anim->speed = 1;
    Step(6);  // + 0.1 s
    EXPECT_EQ(sprite->sprite, "run3");
}

TEST_F(Animation, EndEventOfAClipThatDoesNotLoopFiresOnceOnItsLastFrame) {
    int ends = 0;
    AnimationClip boom = FlipBook("boom", 3, 10, false);  // 0.3 s = 18 frames of 1/60 s
    boom.onEnd = [&] { ++ends; };
    Make({boom});
    Step(17);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(sprite->sprite, "boom2");
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anim->IsPlaying());
    Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sprite->sprite, "boom2");

    // Played again after its end it starts over and tells once more.
    anim->Play("boom");
    EXPECT_EQ(sprite->sprite, "boom0");
    Step(18);
    EXPECT_EQ(ends, 2);
}

TEST_F(Animation, EndEventMayDestroyTheObject) {
    AnimationClip boom = FlipBook("boom", 2, 20, false);
    Make({boom});
    anim->clips[0].onEnd = [this] { SceneObject::Destroy(&anim->object()); };
    Step(6);
    EXPECT_EQ(engine->LiveObjectCount(), 0);
    Step(3);  // freed without touching the animator again
}

TEST_F(Animation, ColourKeysBlendAndLoop) {
    AnimationClip blink;
    blink.name = "Shield";
    blink.fps = 5;  // keys 0.2 s apart: opaque at 0, half at 0.2, back to opaque at 0.4
    blink.colors = {Color::White(1), Color::White(0.5f)};
    Make({blink});
    Step(6);  // 0.1 s: halfway from 1 to 0.5
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-3f);
    Step(6);  // 0.2 s
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    Step(6);  // 0.3 s: on its way back to the first key
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-3f);
    EXPECT_EQ(sprite->sprite, "");  // a colour clip leaves the sprite alone
}

TEST_F(Animation, PlayStopRewindAndUnknownNames) {
    std::vector<std::string> errors;
    Log::SetListener([&](std::string_view level, std::string_view line) {
        if (level == "error") errors.emplace_back(line);
    });
    Make({FlipBook("idle", 4, 10, true), FlipBook("run", 4, 10, true)}, false);
    EXPECT_FALSE(anim->IsPlaying());
    Step(10);
    EXPECT_EQ(sprite->sprite, "");  // nothing plays until asked

    anim->Play("run");
    Step(13);
    EXPECT_EQ(sprite->sprite, "run2");
    anim->Play("run");  // the same clip goes on, it does not restart
    EXPECT_EQ(sprite->sprite, "run2");
    anim->Stop();
    Step(30);
    EXPECT_EQ(sprite->sprite, "run2");
    anim->Play("run");  // resumes
    Step(6);
    EXPECT_EQ(sprite->sprite, "run3");

    anim->Play("idle");  // another clip starts from its beginning
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_EQ(sprite->sprite, "idle0");
    Step(20);
    anim->Rewind("idle");
    EXPECT_EQ(anim->clipTime(), 0.0f);
    EXPECT_EQ(sprite->sprite, "idle0");
    EXPECT_TRUE(anim->IsPlaying());

    anim->Play("fly");
    anim->Rewind("fly");
    EXPECT_EQ(anim->currentClip(), "idle");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'fly'"), std::string::npos);
    EXPECT_NE(errors[0].find("'skin'"), std::string::npos);
    Log::SetListener(nullptr);
}

TEST_F(Animation, TimedEventsFireOncePerPass) {
    std::vector<int> fired;
    AnimationClip walk = FlipBook("walk", 4, 10, true);  // 0.4 s
    walk.events = {{0.25f, [&] { fired.push_back(1); }}, {0.0f, [&] { fired.push_back(0); }}};
    Make({walk});
    Step(1);
    EXPECT_EQ(fired, (std::vector<int>{0}));
    Step(22);  // 0.383 s: late in the first pass
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    Step(24);  // 0.783 s: late in the second pass
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 0, 1}));
}
