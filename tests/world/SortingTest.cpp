#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "world/CharacterLayer.h"
#include "world/LayerController.h"
#include "world/LayerInstaller.h"

namespace {

struct LayerCase {
    float y;
    int band;
    int order;
};

// Band 0 is twice as tall because the band number truncates toward zero.
constexpr LayerCase kCases[] = {
    {0.39f, 1, 294}, {-0.39f, -1, 306}, {0.19f, 0, 300},  {-0.19f, 0, 300},
    {0.0f, 0, 300},  {1.0f, 5, 270},    {-1.0f, -5, 330}, {2.9f, 14, 216},
};

TEST(Sorting, SingleSpritesSortByTheirBand) {
    EngineFixture f;
    std::vector<SpriteRenderer*> sprites;
    for (const LayerCase& c : kCases) {
        SceneObject* o = SceneObject::Create("sprite");
        o->SetWorldPosition({3, c.y, 0});
        sprites.push_back(o->AddScript<SpriteRenderer>());
        o->AddScript<LayerInstaller>();
    }
    f.Step();
    for (size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(LayerController::GetLayer(kCases[i].y), kCases[i].band) << kCases[i].y;
        EXPECT_EQ(sprites[i]->sortingOrder, kCases[i].order) << kCases[i].y;
    }
}

// A sprite at rest stops working out its order, so it must hear of every later move that changes
// its height: its own, a parent's two levels up, and a new parent's.
TEST(Sorting, ASpriteAtRestFollowsLaterMovesOfItselfAndItsParents) {
    EngineFixture f;
    SceneObject* road = SceneObject::Create("road");
    SceneObject* room = SceneObject::Create("room", road);
    SceneObject* o = SceneObject::Create("sprite", room);
    SpriteRenderer* sprite = o->AddScript<SpriteRenderer>();
    o->AddScript<LayerInstaller>();
    f.Step(3);
    EXPECT_EQ(sprite->sortingOrder, 300);
    road->SetWorldPosition({0, 1.0f, 0});
    f.Step(3);
    EXPECT_EQ(sprite->sortingOrder, 270);
    o->SetLocalPosition({4, -1.0f, 0});  // world y 0
    f.Step(3);
    EXPECT_EQ(sprite->sortingOrder, 300);
    SceneObject* low = SceneObject::Create("low");
    low->SetWorldPosition({0, -1.0f, 0});
    f.Step(3);
    o->SetParent(low, false);  // local y -1 under a parent at -1
    f.Step();
    EXPECT_EQ(sprite->sortingOrder, 360);
}

TEST(Sorting, CharacterPartsKeepTheirOffsetInsideTheBand) {
    EngineFixture f;
    SceneObject* holder = SceneObject::Create("holder");
    holder->SetWorldPosition({0, 0.5f, 0});
    SceneObject* skin = SceneObject::Create("skin", holder);
    skin->SetLocalPosition({0, 0.5f, 0});  // world y 1.0: band 5
    auto* layer = skin->AddScript<CharacterLayer>();
    SpriteRenderer* body = skin->AddScript<SpriteRenderer>();
    SpriteRenderer* tail = SceneObject::Create("tail", skin)->AddScript<SpriteRenderer>();
    SpriteRenderer* hat = SceneObject::Create("hat", skin)->AddScript<SpriteRenderer>();
    layer->spriteElement = {{body, 0}, {tail, 3}};
    layer->additionalSpriteElement = {{hat, 5}};
    f.Step();
    EXPECT_EQ(body->sortingOrder, 270);
    EXPECT_EQ(tail->sortingOrder, 273);
    EXPECT_EQ(hat->sortingOrder, 275);

    // Moving the holder moves the band: one band lower sorts 6 orders further in front.
    holder->SetWorldPosition({0, 0.3f, 0});
    f.Step();
    EXPECT_EQ(tail->sortingOrder, 279);
}

}  // namespace
