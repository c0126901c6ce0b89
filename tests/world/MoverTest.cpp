#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Material.h"
#include "platform/world2d/MeshRenderer.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/world/HazardFixture.h"
#include "world/AEInvoker.h"
#include "world/Animation_seq.h"
#include "world/CameraController.h"
#include "world/Damping.h"
#include "world/Moving.h"
#include "world/MovingWithCam.h"
#include "world/Parallax.h"
#include "world/Scaling.h"

namespace {

/// The camera with the character's holder under it and a character standing in for the real one.
struct CameraRig : HazardFixture {
    SceneObject* cam = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* body = nullptr;

    CameraRig() {
        cam = SceneObject::Create("cam");
        holder = SceneObject::Create("holder", cam);
        body = SceneObject::Create("character", holder);
        body->SetLocalPosition({-4, -1, 0});
        Character::trans = body;
    }
};

}  // namespace

TEST(MoverInvestigator, HuntsFiveSecondsThenFliesAndDiesAfterTwentySecondsOfUnpausedTime) {
    CameraRig rig;
    SceneObject* o = SceneObject::Create("investigator", rig.cam);
    o->SetLocalPosition({0, 6, 100});
    auto* sr = o->AddScript<SpriteRenderer>();
    auto* anim = o->AddScript<Animator>();
    anim->target = sr;
    auto* m = o->AddScript<Moving>();
    m->anim = anim;
    m->isInvestigator = m->isActivate = true;
    m->direction = {3, 6, 0};
    Ref<SceneObject> alive(o);

    // Hunting: the gap to the character only shrinks, and z stays.
    float lastGap = 1e9f;
    for (int i = 0; i < 150; ++i) {
        rig.Step();
        Vec3 p = o->localPosition();
        float gap = (Vec3{p.x, p.y, 0} - Vec3{-4, -1, 0}).Length();
        EXPECT_LE(gap, lastGap);
        EXPECT_EQ(p.z, 100.0f);
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 1.0f);

    // A pause freezes motion, age and the animation.
    GlobalValues::isPause = true;
    Vec3 before = o->localPosition();
    rig.Step(600);
    EXPECT_EQ(o->localPosition(), before);
    EXPECT_EQ(anim->speed, 0.0f);
    GlobalValues::isPause = false;

    rig.Step(150);  // 5 s of hunting in all, then one frame without motion
    rig.Step(2);
    EXPECT_FALSE(m->isInvestigator);
    EXPECT_EQ(anim->speed, 1.0f);
    Vec3 a = o->localPosition();
    rig.Step(60);
    Vec3 b = o->localPosition();
    EXPECT_NEAR(b.x - a.x, 3, 0.01f);
    EXPECT_NEAR(b.y - a.y, 6, 0.01f);

    const int lifeFrames = HazardFixture::FramesToExceed(20);
    rig.Step(lifeFrames - 150 - 2 - 60 - 150 - 1);
    ASSERT_TRUE(alive);
    rig.Step();
    EXPECT_FALSE(alive);
}

TEST(MoverWave, ZigZagFliesRestsAndFlips) {
    HazardFixture f;
    GameController::speedGame = 1.5f;
    GameController::speedSlow = 0.8f;  // together 1.2
    SceneObject* o = SceneObject::Create("mine");
    auto* m = o->AddScript<Moving>();
    m->isActivate = m->isWave = true;
    m->direction = {-2, 1, 0};
    m->timeWave = 1;
    m->delayTimeWave = 0.5f;
    m->maxLifeTime = 100;

    // Checked in the middle of each rest (where it stands still) and halfway down the first fall;
    // the slack covers the frame at each edge of a phase.
    const struct {
        int frames;
        float x, y;
    } path[] = {{75, -2.4f, 1.2f}, {121, -3.6f, 0.6f}, {167, -4.8f, 0}, {259, -7.2f, 1.2f}};
    int done = 0;
    for (auto p : path) {
        f.Step(p.frames - done);
        done = p.frames;
        EXPECT_NEAR(o->localPosition().x, p.x, 0.1f) << "after frame " << p.frames;
        EXPECT_NEAR(o->localPosition().y, p.y, 0.05f) << "after frame " << p.frames;
    }
}

TEST(MoverSleeping, NeitherMovesNorAgesUntilWoken) {
    HazardFixture f;
    SceneObject* o = SceneObject::Create("mine");
    auto* m = o->AddScript<Moving>();
    m->direction = {-2, 0, 0};
    m->maxLifeTime = 1;
    f.Step(120);
    EXPECT_EQ(o->localPosition(), (Vec3{}));
    EXPECT_FALSE(o->isDestroyed());
    m->StartMove();
    f.Step(30);
    EXPECT_NEAR(o->localPosition().x, -1, 0.05f);
}

TEST(MoverEdgeDrone, HoldsTheRightEdgeAtTheCharactersHeightAndKeepsGoingWhilePaused) {
    CameraRig rig;
    GlobalValues::widthGameScreen = 8.89f;
    GlobalValues::isPause = true;
    // Laid in a room far ahead of the camera; the room does not move.
    SceneObject* room = SceneObject::Create("room");
    room->SetLocalPosition({30, 0, 0});
    SceneObject* o = SceneObject::Create("drone", room);
    o->SetLocalPosition({10, 2, 0});
    auto* d = o->AddScript<MovingWithCam>();
    d->direction = {-6, 0, 0};
    d->speed = 2;
    d->timeAttack = 4;
    d->maxLifeTime = 8;
    rig.Step();
    EXPECT_EQ(o->parent(), room);  // asleep: stays in the room

    d->StartMove();
    rig.Step();
    EXPECT_EQ(o->parent(), rig.holder);  // woken: joins the character's space where it stood
    EXPECT_NEAR(o->worldPosition().x, 40, 1.5f);

    rig.Step(4 * 60 - 2);
    EXPECT_NEAR(d->xZone, 6.89f, 1e-4f);
    EXPECT_NEAR(o->localPosition().x, 6.89f, 0.1f);
    EXPECT_NEAR(o->localPosition().y, -1, 0.1f);

    Ref<SceneObject> alive(o);
    rig.Step(62);  // two more frames of holding, then a second of flying left at twice its direction
    EXPECT_NEAR(o->localPosition().x, 6.89f - 12, 0.25f);
    rig.Step(HazardFixture::FramesToExceed(8) - 1 - (1 + 4 * 60 - 2 + 62));
    ASSERT_TRUE(alive);
    rig.Step();
    EXPECT_FALSE(alive);
}

TEST(MoverCamera, TravelsAtBaseSpeedTimesAllThreeFactorsUnlessPaused) {
    CameraRig rig;
    auto* camera = rig.cam->AddScript<CameraController>();
    GameController::speedGame = 1.8f;
    GameController::speedCamPickup = 1.25f;
    GameController::speedSlow = 0.8f;
    EXPECT_EQ(camera->baseSpeed, 7.0f);
    rig.Step(60);
    EXPECT_NEAR(rig.cam->worldPosition().x, 12.6f, 0.01f);
    GlobalValues::isPause = true;
    rig.Step(60);
    EXPECT_NEAR(rig.cam->worldPosition().x, 12.6f, 0.01f);
}

TEST(MoverParallax, ScrollsTheTextureUnlessPaused) {
    HazardFixture f;
    SceneObject* canvas = SceneObject::Create("canvas");
    std::vector<Parallax*> layers = Parallax::BuildBackground(canvas);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->rawImage->texture, "world/bg_far");
    EXPECT_EQ(layers[2]->rawImage->texture, "world/bg_near");
    f.Step(60);
    for (Parallax* p : layers) {
        EXPECT_NEAR(p->rawImage->uvRect.x, p->speed, 1e-4f);
        EXPECT_EQ(p->rawImage->uvRect.width, 1.0f);
    }
    EXPECT_LT(layers[0]->speed, layers[2]->speed);  // nearer layers pass faster
    GlobalValues::isPause = true;
    float x = layers[1]->rawImage->uvRect.x;
    f.Step(30);
    EXPECT_EQ(layers[1]->rawImage->uvRect.x, x);
}

TEST(MoverPulse, ImageOpacityAndObjectSizeSwingBetweenTheirLimits) {
    HazardFixture f;
    GlobalValues::isPause = true;  // pulsers ignore the pause
    SceneObject* o = SceneObject::Create("pulse");
    auto* img = o->AddScript<Image>();
    o->AddScript<Damping>();  // step 0.005, down to 0.5
    o->AddScript<Scaling>();  // step 0.005, up to 1.2
    int down = 0;
    f.Step();
    while (img->color.a >= 0.5f && down < 500) {
        f.Step();
        ++down;
    }
    EXPECT_NEAR(down, 100, 2);
    int up = 0;
    while (img->color.a < 1 && up < 500) {
        f.Step();
        ++up;
    }
    EXPECT_NEAR(up, 100, 2);
    // Size: grows from 1 past 1.2 (about 40 frames), then shrinks back below 1 and grows again.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 200; ++i) {
        f.Step();
        lowest = std::min(lowest, o->localScale().y);
        highest = std::max(highest, o->localScale().y);
        EXPECT_EQ(o->localScale().x, o->localScale().y);
    }
    EXPECT_NEAR(highest, 1.2f, 0.011f);
    EXPECT_NEAR(lowest, 1.0f, 0.011f);
}

TEST(MoverFlipBook, ShowsItsFramesInTurnOnTheSharedMaterial) {
    HazardFixture f;
    SceneObject* o = SceneObject::Create("flipbook");
    auto* mesh = o->AddScript<MeshRenderer>();
    auto* book = o->AddScript<Animation_seq>();
    book->frames = {"a", "b", "c"};
    book->fps = 12;  // every 5 frames
    f.Step();
    EXPECT_EQ(mesh->sharedMaterial->mainTexture, "a");
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        f.Step();
        if (shown.empty() || shown.back() != mesh->sharedMaterial->mainTexture)
            shown.push_back(mesh->sharedMaterial->mainTexture);
    }
    // The first firing shows frame 0 again, then the list goes round.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));

    auto* empty = SceneObject::Create("empty")->AddScript<Animation_seq>();
    empty->object().AddScript<MeshRenderer>();
    f.Step(10);  // no frames: logged, nothing shown, nothing crashes
    SUCCEED();
}

TEST(MoverInvoker, FiresTheNumberedActionListAndIgnoresOthers) {
    HazardFixture f;
    auto* invoker = SceneObject::Create("anim")->AddScript<AEInvoker>();
    std::vector<int> fired;
    invoker->nextAnim = {
        {[&] { fired.push_back(0); }}, {}, {[&] { fired.push_back(2); }, [&] { fired.push_back(3); }}};
    for (int id : {2, -1, 1, 3, 0}) invoker->PlayNextAnimation(id);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 0}));
}
