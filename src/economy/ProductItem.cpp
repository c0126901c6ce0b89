/*
 * Turns a tap on a shop card into a skin selection or a purchase, and draws the card's price side.
 * A tap goes from BuyThis by status to Shop::SelectSkin or to Buy, which checks the product before
 * PayAndGrant debits the store and hands over to Shop::Buy. The grant redraws the pages, which
 * calls SetPrice or SetStatusSkin here again. The caller must fill value and typeMoney before
 * SetPrice, because the affordability test reads value, not the row passed in.
 */
#include "economy/ProductItem.h"

#include <string>

#include "core/PrefsName.h"
#include "economy/ScoreUI.h"
#include "economy/Shop.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdMobADS.h"

// Cards other than skins keep the status sale, so their taps reach Buy. The worn skin's button is
// disabled by SetStatusSkin, and a tap that still arrives is just logged.
void ProductItem::BuyThis() {
    switch (typeStatus) {
        case TypeStatusProduct::purchased:
            if (Shop* shop = Shop::instance) shop->SelectSkin(typeProduct);
            break;
        case TypeStatusProduct::installed:
            Log::Info("Installed");
            break;
        case TypeStatusProduct::sale:
            Buy();
            break;
        default:
            Log::Error("SHOP: card '" + object().name() + "' has an unknown status " +
                       std::to_string(static_cast<int32_t>(typeStatus)));
            break;
    }
}

void ProductItem::Buy() {
    Shop* shop = Shop::instance;
    // Nothing is charged that nobody could grant: without a shop window, for a product the shop
    // does not know, or for an upgrade line already at its top level.
    if (!shop) {
        Log::Error("SHOP: card '" + object().name() + "' was tapped without a shop window; nothing charged");
        return;
    }
    if (!Shop::IsProduct(typeProduct)) {
        Log::Error("Unknown product");
        return;
    }
    // UpgradeLine gives -1 for a product that is no upgrade, and the line >= 0 test then skips the
    // level check.
    if (int line = Shop::UpgradeLine(typeProduct);
        line >= 0 && Shop::GetNumUpgrade(line) >= Shop::kMaxLevel) {
        Log::Info("SHOP: upgrade line " + std::to_string(line) + " is at its top level; nothing charged");
        return;
    }
    switch (typeMoney) {
        case TypeMoney::gold:
            PayAndGrant(PrefsName::money);
            break;
        case TypeMoney::cry:
            PayAndGrant(PrefsName::crystal);
            break;
        case TypeMoney::free:
            shop->Buy(typeProduct);
            break;
        case TypeMoney::ads:
            // The limit is tested again here because the button shows its state at the last draw.
            if (!AdMobADS::IsNotLimited()) return;
            if (AdMobADS* ads = AdMobADS::instance()) {
                // The shop that is open when the reward arrives grants it.
                ads->ShowRewarded(
                    [] {
                        if (Shop* s = Shop::instance) s->ViewADS();
                    },
                    nullptr);
            }
            break;
        default:
            Log::Error("Unknown Type Money");
            break;
    }
}

// Reads, compares, debits, notifies the labels, then grants. The grant comes last because
// Shop::Buy redraws the cards and so overwrites value: buying health level 1 debits 100, after
// which the same card holds 5000 for level 2.
void ProductItem::PayAndGrant(std::string_view key) {
    PreferenceStore& store = PreferenceStore::Current();
    int32_t balance = store.GetInt(key, 0);
    if (balance < value) return;
    // The price and the grant are written in the same frame, so the store commits them together.
    store.SetInt(key, balance - value);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
    if (Shop* shop = Shop::instance) shop->Buy(typeProduct);
}

void ProductItem::SetPriceX(float x) {
    if (!price) return;
    Vec3 p = price->object().localPosition();
    price->object().SetLocalPosition({x, p.y, p.z});
}

void ProductItem::SetPrice(const Prices::Goods& goods) {
    // A free row or a skin status may have hidden the icon on this card, so it is shown before the
    // type is handled.
    if (moneyImage) moneyImage->object().SetActive(true);
    if (price) price->SetText(std::to_string(goods.price));
    Shop* shop = Shop::instance;
    const PreferenceStore& store = PreferenceStore::Current();
    auto showIcon = [&](const std::string* icon) {
        if (moneyImage && icon) moneyImage->sprite = *icon;
        SetPriceX(priceXWithIcon);
    };
    switch (goods.type) {
        case TypeMoney::ads:
            if (price) price->SetTerm("Shop/ads");
            showIcon(shop ? &shop->iconADS : nullptr);
            if (button) button->SetInteractable(AdMobADS::IsNotLimited());
            break;
        case TypeMoney::cry:
            showIcon(shop ? &shop->iconCrystal : nullptr);
            // Same comparison as in PayAndGrant, so an enabled button means the balance covered
            // the price at this draw.
            if (button) button->SetInteractable(store.GetInt(PrefsName::crystal, 0) >= value);
            break;
        case TypeMoney::gold:
            showIcon(shop ? &shop->iconGold : nullptr);
            if (button) button->SetInteractable(store.GetInt(PrefsName::money, 0) >= value);
            break;
        case TypeMoney::free:
            // The number stays as the price text; the button keeps whatever state it had.
            if (moneyImage) moneyImage->object().SetActive(false);
            SetPriceX(priceXCentred);
            break;
        default:
            Log::Error("Unknown Type Money");
            break;
    }
}

// The icon is hidden first and turned on again for sale. That case leaves the price text alone;
// the page draw uses SetPrice for skins on sale.
void ProductItem::SetStatusSkin(TypeStatusProduct status) {
    if (moneyImage) moneyImage->object().SetActive(false);
    switch (status) {
        case TypeStatusProduct::installed:
            if (button) button->SetInteractable(false);
            if (price) price->SetTerm("Shop/used");
            SetPriceX(priceXCentred);
            break;
        case TypeStatusProduct::purchased:
            if (button) button->SetInteractable(true);
            if (price) price->SetTerm("Shop/select");
            SetPriceX(priceXCentred);
            break;
        case TypeStatusProduct::sale:
            if (button) button->SetInteractable(true);
            if (moneyImage) moneyImage->object().SetActive(true);
            SetPriceX(priceXWithIcon);
            break;
    }
}
