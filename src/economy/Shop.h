#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/TypeProducts.h"
#include "screens/ModalWindow.h"

class ProductItem;

/// The shop window of the menu: four pages of cards (upgrades, skins, coin packs, crystal packs)
/// drawn from the price tables and the store, and the grants that a card's purchase ends in. The
/// coin and crystal grants are static: the result window and the reward cards pay out through them.
class Shop : public ModalWindow {
public:
    // Layout values.
    std::string iconGold = "ui/icon_coin";        // currency icon of coin prices
    std::string iconCrystal = "ui/icon_crystal";  // currency icon of crystal prices
    std::string iconADS = "ui/icon_video";        // icon of cards paid by a video
    std::vector<ProductItem*> upgrades;           // card i: upgrade line i (health, multiply, magnet, ...)
    std::vector<ProductItem*> skins;              // card N: skin N
    std::vector<ProductItem*> golds;              // card i: coin pack gold<i>
    std::vector<ProductItem*> crystals;           // card i: crystal pack cry<i>

    /// The shop window created last (nullptr when none is alive). Never creates one.
    static inline Shop* instance = nullptr;

    static constexpr int32_t kMaxLevel = 5;            // top level of an upgrade line
    static constexpr float wideScreenRatio = 2.06f;    // width / height above which the panel is fixed
    static constexpr float wideScreenWidth = 2600.0f;  // panel width on such screens, layout units

    /// Adds to the stored coin balance (saturating) and refreshes every currency label.
    static void AddGold(int32_t added);
    /// Adds to the stored crystal balance (saturating) and refreshes every currency label.
    static void AddCry(int32_t added);

    /// Grants one product (the card has been paid for), reports it and redraws the pages.
    void Buy(TypeProducts typeProduct);
    /// Makes an owned skin the worn one (skin1..skin10; anything else selects skin 0).
    void SelectSkin(TypeProducts typeProduct);
    /// The reward of a watched video: one crystal, reported, pages redrawn.
    void ViewADS();
    /// Current level of upgrade line `id` (0..5 in page order); 0 for any other id.
    static int32_t GetNumUpgrade(int32_t id);
    /// Sends the analytics event of a grant: "PurchaseOfGoods" with "Name" and "Lvl".
    static void ReportPurcshaceGood(const std::string& nameGoods, int32_t lvl);

    /// Redraws the four pages (upgrades, skins, crystals, coins).
    void InitProducts();
    void InitUpgrades();
    void InitSkins();
    void InitCrystals();
    void InitGolds();

    /// True for the members of TypeProducts.
    static bool IsProduct(TypeProducts typeProduct);
    /// Upgrade line (0..5, page order) of an upgrade product; -1 for every other product.
    static int UpgradeLine(TypeProducts typeProduct);
    /// True when a screen of this size gets the fixed-width panel (width / height > 2.06).
    static bool IsWideScreen(int width, int height);

    /// Creation: becomes the instance, skin 0 owned, pages drawn, redraw on every show, wide screens.
    void OnCreate() override;
    void OnDestroy() override;
    ~Shop() override;

private:
    /// Logs once when a page has more cards than its table has rows (a layout error).
    void CheckPage(const char* page, size_t cards, size_t rows);
    int languageListener_ = 0;
};
