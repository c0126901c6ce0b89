#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalValues.h"
#include "economy/ProductItem.h"
#include "economy/Shop.h"
#include "engine/input/UiInputModule.h"
#include "platform/Rect.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/services/ServicesFixture.h"

/// The real menu scene with the local services, the game's terms in English, and a finger that
/// taps through the UI input path. `Prepare` sets up the store before the menu is built.
struct ShopFixture : ServicesFixture {
    UiInputModule input;
    Shop* shop = nullptr;

    explicit ShopFixture(const nlohmann::json& profile = {{"ads", {{"showFrames", 30}}}})
        : ServicesFixture(profile) {
        engine->AddModule(&input);
        std::string error;
        EXPECT_TRUE(TermTable::Load(Assets::Path("terms"), &error)) << error;
        TermTable::SetLanguage(1);
        GameScenes::RegisterAll();
    }
    ~ShopFixture() {
        engine.reset();
        GlobalValues::Reload();
    }

    /// Loads the menu with the store as it is now (upgrade levels re-read from it).
    void OpenMenu() {
        GlobalValues::Reload();
        engine->LoadSceneNow("menu");
        Step(3);  // the ads load
        shop = Shop::instance;
        ASSERT_NE(shop, nullptr);
    }
    /// Taps the shop button and waits until the window is open.
    void OpenShop() {
        Tap(*engine->Find("ShopButton"));
        for (int i = 0; i < 30 && shop->state() != ModalWindow::State::Open; ++i) Step();
        ASSERT_EQ(shop->state(), ModalWindow::State::Open);
    }
    void Tab(int i) { Tap(*shop->window->FindChild("Tabs")->FindChild("Tab" + std::to_string(i))); }

    /// A finger down and up on the centre of `object`, one frame each.
    void Tap(const SceneObject& object) {
        Rect r = RectTransform::ToScreen(RectTransform::PlacementOf(object));
        Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        input.PushDown(0, centre);
        Step();
        input.PushUp(0, centre);
        Step();
    }
    void TapCard(const ProductItem* card) { Tap(card->button->object()); }

    static std::string PriceText(const ProductItem* card) { return card->price->text; }
    static bool IconShown(const ProductItem* card) { return card->moneyImage->object().activeSelf(); }
    static float PriceX(const ProductItem* card) { return card->price->object().localPosition().x; }
    static bool Enabled(const ProductItem* card) { return card->button->interactable(); }
};
