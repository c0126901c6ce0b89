// The shop as a player meets it: the real menu scene, a finger on the shop button, the tabs and
// the cards, and what the store, the labels and the analytics stand-in show afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "economy/Prices.h"
#include "economy/ScoreUI.h"
#include "platform/ServiceLog.h"
#include "platform/ui/RectTransform.h"
#include "tests/economy/ShopFixture.h"

namespace {

// The service calls of the test so far that start with one of `prefixes`, as the summary lists them.
std::vector<std::string> Calls(std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    // The result keeps the order of the log. A call is added once for each prefix it starts with,
    // so the prefixes passed together must not overlap, or a call would be listed twice.
    for (const auto& call : ServiceLog::Calls())
        for (const char* p : prefixes)
            if (call.rfind(p, 0) == 0) out.push_back(call);
    return out;
}

// The analytics events of the test so far.
std::vector<std::string> Events() {
    return Calls({"analytics."});
}

TEST(PriceTables, RowsAndUpgradeBonusesMatchTheRun) {
    EXPECT_EQ(Prices::goldPrice.size(), 5u);
    EXPECT_EQ(Prices::crystalPrice.size(), 5u);
    EXPECT_EQ(Prices::skinsPrice.size(), 11u);
    EXPECT_EQ(Prices::upgradesPrice.size(), 6u);
    EXPECT_EQ(Prices::goldPrice[0].price, 3);
    EXPECT_EQ(Prices::goldPrice[0].type, TypeMoney::cry);
    EXPECT_EQ(Prices::crystalPrice[0].type, TypeMoney::ads);
    // Only the first crystal card is paid for with a video; the other four are free.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(Prices::crystalPrice[i].type, TypeMoney::free) << i;
    EXPECT_EQ(Prices::skinsPrice[0].type, TypeMoney::free);
    EXPECT_EQ(Prices::skinsPrice[5].price, 25000);
    EXPECT_EQ(Prices::upgradesPrice[0].goods[2].price, 100000);
    EXPECT_EQ(Prices::upgradesPrice[1].goods[4].price, 500);  // multiply is line 1
    // The figures a card shows are the effects the run applies at the level bought.
    const float health[5] = {50, 100, 150, 200, 400};
    const float coins[5] = {2, 3, 4, 5, 10};
    const float seconds[5] = {10, 15, 20, 30, 60};
    // The gun's bonus is the time between shots, so it falls as the level rises. The values are
    // whole numbers and halves, which floating point holds exactly, so plain equality is enough
    // here.
    const float gun[5] = {4.5f, 4, 3.5f, 3, 2.5f};
    for (size_t l = 0; l < 5; ++l) {
        EXPECT_EQ(Prices::upgradesPrice[0].goods[l].bonus, health[l]) << l;
        EXPECT_EQ(Prices::upgradesPrice[1].goods[l].bonus, coins[l]) << l;
        for (size_t line = 2; line <= 4; ++line) {
            EXPECT_EQ(Prices::upgradesPrice[line].goods[l].bonus, seconds[l]) << line << " " << l;
            EXPECT_EQ(Prices::upgradesPrice[line].goods[l].price, Prices::upgradesPrice[2].goods[l].price);
        }
        EXPECT_EQ(Prices::upgradesPrice[5].goods[l].bonus, gun[l]) << l;
    }
}

// The stored balance decides at draw time whether the card can be pressed, and again at tap time.
TEST(Shop, ABalanceEqualToThePriceBuysAndOneLessDoesNothing) {
    struct Case {
        const char* name;
        int tab;
        int card;
        std::string_view key;
        int price;
        std::string_view grantKey;  // what the purchase changes
        int granted;
    };
    const Case cases[] = {
        {"coin pack for crystals", 2, 0, PrefsName::crystal, 3, PrefsName::money, 100},
        {"skin for coins", 1, 1, PrefsName::money, 1000, "Skin1", 1},
        {"skin for crystals", 1, 3, PrefsName::crystal, 50, "Skin3", 1},
        {"health level for coins", 0, 0, PrefsName::money, 100, PrefsName::healthUpgrade, 1},
    };
    // Each case runs twice, each time with a fresh menu and store. With skin 1 at 1000 coins, the
    // first pass stores 1000 and must end at 0, and the second stores 999 and must keep all of it.
    for (const Case& c : cases) {
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (shortBy ? ", one short" : ", exact"));
            ShopFixture f;
            // The balance has to be stored before the menu is opened, since the cards are drawn
            // from what the store holds by then.
            f.store.SetInt(c.key, c.price - shortBy);
            f.OpenMenu();
            f.OpenShop();
            f.Tab(c.tab);
            std::vector<ProductItem*>* pages[] = {&f.shop->upgrades, &f.shop->skins, &f.shop->golds,
                                                  &f.shop->crystals};
            // The table of pages is in tab order (0 upgrades, 1 skins, 2 coin packs, 3 crystals),
            // so one number picks both the tab to tap and the list that holds the card. A card
            // must be on the page that is showing for the finger to reach it.
            ProductItem* card = (*pages[c.tab])[static_cast<size_t>(c.card)];
            EXPECT_EQ(ShopFixture::Enabled(card), shortBy == 0);
            f.TapCard(card);
            if (shortBy == 0) {
                // The default of -1 tells a balance that was spent down to 0 from a key that is
                // missing.
                EXPECT_EQ(f.store.GetInt(c.key, -1), 0);
                EXPECT_EQ(f.store.GetInt(c.grantKey, 0), c.granted);
            } else {
                EXPECT_EQ(f.store.GetInt(c.key, -1), c.price - 1);
                EXPECT_EQ(f.store.GetInt(c.grantKey, 0), 0);
                // The exact pass before this one did report purchases, so this check also relies
                // on a new fixture starting with an empty service log.
                EXPECT_TRUE(Events().empty());
            }
        }
    }
}

TEST(Shop, TheTapChecksTheStoredBalanceAgain) {
    ShopFixture f;
    f.store.SetInt(PrefsName::crystal, 3);
    f.OpenMenu();
    f.OpenShop();
    f.Tab(2);
    ASSERT_TRUE(ShopFixture::Enabled(f.shop->golds[0]));
    f.store.SetInt(PrefsName::crystal, 2);  // spent elsewhere since the page was drawn
    // The card was enabled for a balance of 3, but the store holds 2 when the finger lands. The
    // refusal has to come from the purchase itself, whatever the card showed when it was drawn.
    f.TapCard(f.shop->golds[0]);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 2);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 0);
}

// One grant refreshes the menu's coin label and the shop's; both crystal labels follow the price.
TEST(Shop, ACoinPackCostsCrystalsAndEveryLabelFollows) {
    ShopFixture f;
    // The first pack costs 3 crystals, so 13 leaves 10, a balance that differs from the 100 coins
    // granted: a label showing the wrong currency would be caught.
    f.store.SetInt(PrefsName::crystal, 13);
    f.OpenMenu();
    f.OpenShop();
    f.Tab(2);
    f.TapCard(f.shop->golds[0]);
    f.Step();
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 100);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 10);
    std::vector<ScoreUI*> labels;
    f.engine->FindScripts(labels);
    // The coin labels are counted because the loop alone would also pass if one of them were
    // missing from the scene.
    int coinLabels = 0;
    for (ScoreUI* l : labels) {
        if (l->type == ScoreUI::TypeUIScore::money) {
            ++coinLabels;
            EXPECT_EQ(l->label->text, "100");
        }
        if (l->type == ScoreUI::TypeUIScore::crystal) {
            EXPECT_EQ(l->label->text, "10");
        }
    }
    EXPECT_EQ(coinLabels, 2);
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics.PurchaseOfGoods Gold0 0"});
    ASSERT_EQ(f.services->analytics.lines().size(), 1u);
    // The line is compared as parsed JSON, so the order of its keys and its spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(f.services->analytics.lines()[0]),
              (nlohmann::json{{"event", "PurchaseOfGoods"}, {"params", {{"Name", "Gold0"}, {"Lvl", 0}}}}));
    // The page was redrawn with the new balance: 10 crystals pay for the second pack, not the third.
    EXPECT_TRUE(ShopFixture::Enabled(f.shop->golds[1]));
    EXPECT_FALSE(ShopFixture::Enabled(f.shop->golds[2]));
}

// The stored level is the number of upgrades bought, and the card offers the next one: level 0
// shows "Level 1" with the first row's bonus, level 4 shows "Level 5" with the fifth row's. At
// level 5 there is no next row, so the card keeps the last bonus and shows "Max" for both level
// and price.
TEST(Shop, UpgradeCardsAtLevelsZeroFourAndFive) {
    struct Case {
        int level;
        const char* lvl;
        const char* description;
        const char* price;
        bool icon;
        bool enabled;
    };
    for (Case c : {Case{0, "Level 1", "+50% health", "100", true, true},
                   Case{4, "Level 5", "+400% health", "100", true, true},
                   Case{5, "Max", "+400% health", "Max", false, false}}) {
        SCOPED_TRACE(c.level);
        ShopFixture f;
        f.store.SetInt(PrefsName::healthUpgrade, c.level);
        f.store.SetInt(PrefsName::gunTimeUpgrade, c.level);
        // Both balances are far above any price asked here, so only the level can disable the
        // card.
        f.store.SetInt(PrefsName::money, 1000000);
        f.store.SetInt(PrefsName::crystal, 1000);
        f.OpenMenu();
        f.OpenShop();
        const ProductItem* health = f.shop->upgrades[0];
        EXPECT_EQ(health->nameProduct->text, "Health");
        EXPECT_EQ(health->lvl->text, c.lvl);
        EXPECT_EQ(health->description->text, c.description);
        EXPECT_EQ(ShopFixture::PriceText(health), c.price);
        EXPECT_EQ(ShopFixture::IconShown(health), c.icon);
        // The price text moves 47 units to the left to make room for the currency icon and sits in
        // the centre when the icon is hidden.
        EXPECT_EQ(ShopFixture::PriceX(health), c.icon ? -47.0f : 0.0f);
        EXPECT_EQ(ShopFixture::Enabled(health), c.enabled);
        if (c.icon) {
            // The price reads 100 at levels 0 and 4 alike, but the last level is paid in crystals,
            // so the icon is what tells the two apart.
            EXPECT_EQ(health->moneyImage->sprite, c.level == 4 ? "ui/icon_crystal" : "ui/icon_coin");
        }
        // The number and its unit are held together by a no-break space: "s" never wraps alone.
        const char* gun[] = {"A shot every 4.5\u00a0s", "", "", "", "A shot every 2.5\u00a0s",
                             "A shot every 2.5\u00a0s"};
        // The array is indexed by stored level; levels 1 to 3 are not among the cases, so their
        // entries are blank.
        EXPECT_EQ(f.shop->upgrades[5]->description->text, gun[c.level]);
        // A line at its top level takes no tap, and nothing is charged.
        f.TapCard(health);
        // A tap at level 4 reaches 5, the top, and a tap at 5 must leave it there. The store and
        // the value in memory are checked separately because a purchase has to change both.
        EXPECT_EQ(f.store.GetInt(PrefsName::healthUpgrade, 0), c.level < 5 ? c.level + 1 : 5);
        EXPECT_EQ(static_cast<int>(GlobalValues::healthAdd), c.level < 5 ? c.level + 1 : 5);
        if (c.level == 5) {
            EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 1000000);
            EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 1000);
        }
    }
}

TEST(Shop, UpgradesRaiseMemoryAndStoreAndTheGunSendsNoEvent) {
    ShopFixture f;
    f.store.SetInt(PrefsName::healthUpgrade, 2);
    f.store.SetInt(PrefsName::money, 200000);
    f.OpenMenu();
    f.OpenShop();
    // No tab is tapped first because the shop opens on the upgrades page. The price comes from the
    // row at the current level: row 2 of the health line, 100000 coins.
    f.TapCard(f.shop->upgrades[0]);  // level 2 -> 3: 100000 coins
    EXPECT_EQ(f.store.GetInt(PrefsName::healthUpgrade, 0), 3);
    EXPECT_EQ(static_cast<int>(GlobalValues::healthAdd), 3);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 100000);
    EXPECT_EQ(f.shop->upgrades[0]->lvl->text, "Level 4");
    f.TapCard(f.shop->upgrades[5]);  // gun level 0 -> 1: 100 coins
    EXPECT_EQ(f.store.GetInt(PrefsName::gunTimeUpgrade, 0), 1);
    EXPECT_EQ(static_cast<int>(GlobalValues::gunTimeAdd), 1);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 99900);
    f.TapCard(f.shop->upgrades[1]);  // multiply costs crystals: none
    EXPECT_EQ(f.store.GetInt(PrefsName::multiplyUpgrade, 0), 0);
    // The event carries the level reached (3), not the one the card started from. The gun purchase
    // went through without an event, and the refused multiply tap reports nothing either.
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics.PurchaseOfGoods Health 3"});
}

TEST(Shop, SkinsAreBoughtThenSelectedAndSkinZeroIsAlwaysOwned) {
    ShopFixture f;
    f.store.SetInt(PrefsName::crystal, 60);
    f.store.SetInt("Skin5", 1);
    f.store.SetInt("Skin0", 0);  // even a store that says otherwise
    f.OpenMenu();
    // Building the menu is enough to write skin 0 as owned; the shop has not been opened yet.
    EXPECT_EQ(f.store.GetInt("Skin0", 0), 1);
    f.OpenShop();
    f.Tab(1);
    auto& skins = f.shop->skins;
    // No current skin is stored at this point, and skin 0 counts as the worn one. A worn skin's
    // card is disabled, while an owned one that is not worn offers "Select" with no icon.
    EXPECT_EQ(skins[0]->price->text, "Worn");
    EXPECT_FALSE(ShopFixture::Enabled(skins[0]));
    EXPECT_EQ(skins[5]->price->text, "Select");
    EXPECT_TRUE(ShopFixture::Enabled(skins[5]));
    EXPECT_FALSE(ShopFixture::IconShown(skins[5]));
    EXPECT_EQ(ShopFixture::PriceX(skins[5]), 0.0f);
    EXPECT_EQ(skins[3]->price->text, "50");
    EXPECT_EQ(skins[3]->moneyImage->sprite, "ui/icon_crystal");
    EXPECT_FALSE(skins[3]->lvl->object().activeSelf());

    f.TapCard(skins[3]);  // bought: owned, not worn
    EXPECT_EQ(f.store.GetInt("Skin3", 0), 1);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 10);
    // Reading with a default of -1 shows that the purchase did not write the key at all, which a
    // default of 0 would hide.
    EXPECT_EQ(f.store.GetInt(PrefsName::currentSkin, -1), -1);
    EXPECT_EQ(skins[3]->price->text, "Select");
    // The second tap on the same card takes the other path: the skin is owned now, so it becomes
    // the worn one and the 10 crystals left from 60 stay.
    f.TapCard(skins[3]);  // selected: no charge, no event
    EXPECT_EQ(f.store.GetInt(PrefsName::currentSkin, 0), 3);
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 10);
    EXPECT_EQ(skins[3]->price->text, "Worn");
    // Only one skin is worn at a time, so the card of the skin taken off has to be redrawn as
    // well.
    EXPECT_EQ(skins[0]->price->text, "Select");
    f.TapCard(skins[3]);  // the worn skin takes no tap
    EXPECT_EQ(f.store.GetInt(PrefsName::currentSkin, 0), 3);
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics.PurchaseOfGoods Skin3 0"});

    // A language switch redraws the texts.
    TermTable::SetLanguage(0);
    // The shop is still open on the skins page, yet the upgrade card changes too: the redraw must
    // also cover pages that are not showing.
    EXPECT_EQ(skins[3]->price->text, "Надет");
    EXPECT_EQ(f.shop->upgrades[0]->lvl->text, "Уровень 1");
}

TEST(Shop, SelectSkinMapsOnlySkinsOneToTen) {
    ShopFixture f;
    f.OpenMenu();
    struct Case {
        TypeProducts product;
        int stored;
    };
    for (Case c : {Case{TypeProducts::skin1, 1}, Case{TypeProducts::skin10, 10}, Case{TypeProducts::skin7, 7},
                   Case{TypeProducts::skin0, 0}, Case{TypeProducts::gold0, 0}, Case{TypeProducts::health, 0},
                   Case{static_cast<TypeProducts>(99), 0}, Case{static_cast<TypeProducts>(-1), 0}}) {
        // A skin from 1 to 10 other than those tested is stored before each call, so a call that
        // wrote nothing would leave 5 and fail. Products that are not skins, and numbers outside
        // the list, must fall back to skin 0.
        f.store.SetInt(PrefsName::currentSkin, 5);
        f.shop->SelectSkin(c.product);
        EXPECT_EQ(f.store.GetInt(PrefsName::currentSkin, -1), c.stored) << static_cast<int>(c.product);
    }
}

TEST(Shop, TheVideoCardAtAndBelowTheDailyCap) {
    for (int watched : {11, 10}) {
        SCOPED_TRACE(watched);
        ShopFixture f;
        f.store.SetInt(PrefsName::limitADS, watched);
        // The count of videos belongs to a day. Without today's number beside it, the count could
        // be taken for an earlier day's and not apply.
        f.store.SetInt(PrefsName::lastDayADS, f.device.DayNumber());  // counted today
        f.OpenMenu();
        f.OpenShop();
        f.Tab(3);
        ProductItem* card = f.shop->crystals[0];
        EXPECT_EQ(card->price->text, "Video");
        EXPECT_EQ(card->moneyImage->sprite, "ui/icon_video");
        EXPECT_TRUE(ShopFixture::IconShown(card));
        // The card stays open while the count is 10 or less, so the video started at 10 is still
        // allowed and brings the count to 11, which closes it.
        EXPECT_EQ(ShopFixture::Enabled(card), watched <= 10);
        f.TapCard(card);
        // The fixture's device profile shows an ad for 30 frames, so 60 leave time for it to
        // finish and pay out.
        f.Step(60);  // the video plays to its reward
        if (watched > 10) {
            // Over the cap, the tap must not even ask for an ad, so the log is checked for ad
            // calls as well as purchases.
            EXPECT_TRUE(Calls({"ads.", "analytics."}).empty());
            EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 0);
        } else {
            EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 1);
            EXPECT_EQ(Calls({"ads.", "analytics."}),
                      (std::vector<std::string>{"ads.ShowRewarded", "analytics.PurchaseOfGoods Cry0 0"}));
            // The video opened was the eleventh of the day: the card is now disabled.
            EXPECT_FALSE(ShopFixture::Enabled(card));
        }
    }
}

TEST(Shop, FreeCrystalCardsGrantWithoutAPrice) {
    ShopFixture f;
    f.OpenMenu();
    f.OpenShop();
    f.Tab(3);
    ProductItem* card = f.shop->crystals[1];
    EXPECT_EQ(card->price->text, "999");
    EXPECT_FALSE(ShopFixture::IconShown(card));
    EXPECT_EQ(ShopFixture::PriceX(card), 0.0f);
    EXPECT_TRUE(ShopFixture::Enabled(card));
    f.TapCard(card);
    f.TapCard(f.shop->crystals[4]);
    // This is the sum of the two packs tapped, cards 1 and 4. The store began with no coins or
    // crystals, so neither card can have needed a balance.
    EXPECT_EQ(f.store.GetInt(PrefsName::crystal, 0), 510);
    EXPECT_EQ(f.store.GetInt(PrefsName::money, 0), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"analytics.PurchaseOfGoods Cry1 0",
                                                  "analytics.PurchaseOfGoods Cry4 0"}));
}

TEST(Shop, OnlyScreensWiderThanTwoPointOhSixGetTheFixedPanel) {
    struct Case {
        int width;
        bool wide;
    };
    // The limit itself is not wide: 2060 by 1000 is exactly 2.06 and keeps the stretched panel,
    // while 2070 by 1000 is 2.07 and gets the fixed one.
    for (Case c : {Case{2060, false}, Case{2070, true}, Case{1920, false}}) {
        SCOPED_TRACE(c.width);
        ShopFixture f(nlohmann::json{{"screen", {c.width, 1000}}});
        f.OpenMenu();
        // The panel is already laid out once the menu is built, so the shop need not be opened to
        // read it.
        auto* rect = f.shop->window->GetScript<RectTransform>();
        EXPECT_EQ(Shop::IsWideScreen(c.width, 1000), c.wide);
        if (c.wide) {
            EXPECT_EQ(rect->anchorMin, (Vec2{0.5f, 0.5f}));
            EXPECT_EQ(rect->anchorMax, (Vec2{0.5f, 0.5f}));
            EXPECT_EQ(rect->size(), (Vec2{2600, 1360}));
        } else {
            EXPECT_EQ(rect->anchorMin, (Vec2{0, 0.5f}));
            EXPECT_EQ(rect->size().y, 1360);
            // The width follows the screen's shape, less a margin of 120: at 1920 by 1000 it is
            // 1440 x 1.92 - 120 = 2644.8. The height is 1360 in both layouts.
            EXPECT_FLOAT_EQ(rect->size().x, 1440.0f * static_cast<float>(c.width) / 1000 - 120);
        }
    }
}

TEST(Shop, ShowingAgainRedrawsWithTheNewBalance) {
    ShopFixture f;
    f.OpenMenu();
    f.OpenShop();
    f.Tab(1);
    EXPECT_FALSE(ShopFixture::Enabled(f.shop->skins[1]));
    f.Tap(*f.shop->window->FindChild("Close"));
    // Closing takes some frames, and the window has to be hidden before the shop button is tapped
    // again.
    f.Step(20);
    EXPECT_EQ(f.shop->state(), ModalWindow::State::Hidden);
    // Skin 1 costs 1000 coins, so this grant is just enough. It arrives while the window is
    // hidden, and the card must be up to date when the shop is next open.
    Shop::AddGold(1000);  // a run's haul, paid out elsewhere
    f.OpenShop();
    EXPECT_TRUE(ShopFixture::Enabled(f.shop->skins[1]));
}

}  // namespace
