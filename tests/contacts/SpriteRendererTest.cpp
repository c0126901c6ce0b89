/*
 * Lays sprites, meshes and rain on engine objects and checks what the renderers' static lists
 * report. The sprite list keeps living sprites in creation order whether they show or not, while
 * the draw order fills a caller's vector with just the ones to draw. The lists are static, so
 * destroying an object and tearing down the engine must both clear their entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/world2d/MeshRenderer.h"
#include "platform/world2d/RainEffect.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

using Strings = std::vector<std::string>;

class Sprites : public ::testing::Test, public EngineFixture {
protected:
    SpriteRenderer* Sprite(const std::string& name, int order, float alpha = 1) {
        SceneObject* o = SceneObject::Create(name);
        auto* s = o->AddScript<SpriteRenderer>();
        s->sprite = "world/" + name;
        s->sortingOrder = order;
        s->color = Color::White(alpha);
        return s;
    }
    static Strings Names(const std::vector<const SpriteRenderer*>& list) {
        Strings n;
        for (auto* s : list) n.push_back(s->object().name());
        return n;
    }
};

TEST_F(Sprites, DrawOrderIsBySortingOrderThenCreationAndSkipsHiddenOnes) {
    Sprite("front", 306);
    Sprite("tieA", 300);
    SpriteRenderer* hidden = Sprite("hidden", 300, 0);
    Sprite("back", 294);
    SpriteRenderer* off = Sprite("off", 300);
    Sprite("tieB", 300);
    // Lowest order of the seven, so it would lead the draw list if destroying it left it behind.
    SpriteRenderer* gone = Sprite("gone", 1);
    Step();
    off->object().SetActive(false);
    SceneObject::Destroy(&gone->object());
    Step();

    std::vector<const SpriteRenderer*> order;
    SpriteRenderer::DrawOrder(order);
    EXPECT_EQ(Names(order), (Strings{"back", "tieA", "tieB", "front"}));
    // Seven were created and one destroyed. The indexes count creation: front 0, tieA 1, hidden 2,
    // back 3, off 4, tieB 5.
    ASSERT_EQ(SpriteRenderer::All().size(), 6u);  // creation order, inactive and hidden included
    EXPECT_EQ(SpriteRenderer::All()[2], hidden);
    EXPECT_EQ(SpriteRenderer::All()[4], off);

    // The order follows sortingOrder changes (the sorting bands move sprites every frame).
    hidden->color.a = 1;
    hidden->sortingOrder = 200;
    // The vector still holds four sprites: the call replaces them, and reads colour and order
    // afresh without a Step.
    SpriteRenderer::DrawOrder(order);
    EXPECT_EQ(Names(order), (Strings{"hidden", "back", "tieA", "tieB", "front"}));
}

TEST_F(Sprites, RegistriesForgetDestroyedAndTornDownRenderers) {
    {
        SceneObject* o = SceneObject::Create("flipbook");
        auto* mesh = o->AddScript<MeshRenderer>();
        SceneObject* twin = SceneObject::Create("twin");
        auto* mesh2 = twin->AddScript<MeshRenderer>();
        mesh2->sharedMaterial = mesh->sharedMaterial;
        auto* rain = o->AddScript<RainEffect>();
        Step();
        ASSERT_EQ(MeshRenderer::All().size(), 2u);
        mesh->sharedMaterial->mainTexture = "fx/water1";
        EXPECT_EQ(mesh2->sharedMaterial->mainTexture, "fx/water1");
        rain->SetIntensity(1.7f);
        EXPECT_EQ(RainEffect::All().front()->intensity, 1.0f);
        SceneObject::Destroy(o);
        Step();
        EXPECT_EQ(MeshRenderer::All(), (std::vector<MeshRenderer*>{mesh2}));
        EXPECT_TRUE(RainEffect::All().empty());
        // Gives the teardown below a live sprite to forget, next to the mesh that twin still
        // carries.
        Sprite("left", 0);
        Step();
    }
    engine.reset();  // objects torn down without their OnDestroy
    EXPECT_TRUE(SpriteRenderer::All().empty());
    EXPECT_TRUE(MeshRenderer::All().empty());
    engine = std::make_unique<Engine>();
}
