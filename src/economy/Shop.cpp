/*
 * Grants what the shop sells and redraws its four pages from the price tables and the store. The
 * card settles the price first, then calls Buy or ViewADS, which raise a balance, an ownership
 * flag or an upgrade level and redraw. Upgrade levels live both in GlobalValues, read by the page
 * draw, and in the store, so Buy writes the two together. The draws fill a card's value and type
 * before calling SetPrice, and later taps charge from those fields. OnCreate publishes the shop
 * through instance, and OnDestroy or the destructor withdraws it.
 */
#include "economy/Shop.h"

#include <array>
#include <charconv>
#include <string>

#include "core/BoolPrefs.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "economy/Prices.h"
#include "economy/ProductItem.h"
#include "economy/ScoreUI.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"
#include "platform/port/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// An upgrade line's level counter and its store key, in page order.
struct UpgradeSlot {
    GlobalValues::Level* level;
    std::string_view key;
    const char* eventName;  // nullptr: the line is not reported
};

// Index i here, the result of UpgradeLine and row i of Prices::upgradesPrice must mean the same
// line; a changed order would charge for one upgrade and raise another. The entries point at the
// live counters, so a write through level changes GlobalValues itself.
const std::array<UpgradeSlot, Prices::kUpgradeLines>& UpgradeSlots() {
    static const std::array<UpgradeSlot, Prices::kUpgradeLines> slots = {{
        {&GlobalValues::healthAdd, PrefsName::healthUpgrade, "Health"},
        {&GlobalValues::multiplyAdd, PrefsName::multiplyUpgrade, "Multiply"},
        {&GlobalValues::magnitAdd, PrefsName::magnitUpgrade, "Magnit"},
        {&GlobalValues::invulnerabilityAdd, PrefsName::invulnerabilityhUpgrade, "Invulnerability"},
        {&GlobalValues::slowTimeAdd, PrefsName::slowTimeUpgrade, "SlowTime"},
        {&GlobalValues::gunTimeAdd, PrefsName::gunTimeUpgrade, nullptr},
    }};
    return slots;
}

constexpr int32_t kGoldGrant[5] = {100, 500, 1000, 2500, 5000};
constexpr int32_t kCryGrant[5] = {0, 10, 30, 150, 500};  // cry0 is the video: ViewADS grants it

int32_t Index(TypeProducts p) {
    return static_cast<int32_t>(p);
}

// A float in its shortest decimal form: 50, 4.5.
std::string Shortest(float v) {
    // 32 characters hold any float in this form. to_chars writes no terminating zero, so the
    // string is built from the range up to r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Term(std::string_view key, int index) {
    return std::string(key) + std::to_string(index);
}

void HideLevel(ProductItem* card) {
    if (card->lvl) card->lvl->object().SetActive(false);
}
}  // namespace

// Stores first, then notifies, because the labels re-read the store when called.
void Shop::AddGold(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::money, added);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}

void Shop::AddCry(int32_t added) {
    PreferenceStore::Current().AddInt(PrefsName::crystal, added);
    if (ScoreUI::UpdateMoney.HasListeners()) ScoreUI::UpdateMoney.Invoke();
}

// A range test, so it relies on gold0 and delayGun being the lowest and highest product values.
bool Shop::IsProduct(TypeProducts typeProduct) {
    return Index(typeProduct) >= Index(TypeProducts::gold0) &&
           Index(typeProduct) <= Index(TypeProducts::delayGun);
}

int Shop::UpgradeLine(TypeProducts typeProduct) {
    switch (typeProduct) {
        case TypeProducts::health:
            return 0;
        case TypeProducts::multiply:
            return 1;
        case TypeProducts::magnit:
            return 2;
        case TypeProducts::invulnerability:
            return 3;
        case TypeProducts::slowtime:
            return 4;
        case TypeProducts::delayGun:
            return 5;
        default:
            return -1;
    }
}

// Both sides are cast before dividing, since integer division would turn 1920 by 1080 into 1
// instead of about 1.78.
bool Shop::IsWideScreen(int width, int height) {
    if (height <= 0) return false;
    return static_cast<float>(width) / static_cast<float>(height) > wideScreenRatio;
}

void Shop::OnCreate() {
    // Set before the first draw, since ProductItem::SetPrice takes its icons from instance.
    instance = this;
    // Skin 0 must be owned before the draw, or a fresh store would show it for sale.
    BoolPrefs::SetBool(PrefsName::Key(PrefsName::skin, 0), true);
    CheckPage("upgrades", upgrades.size(), Prices::upgradesPrice.size());
    CheckPage("skins", skins.size(), Prices::skinsPrice.size());
    CheckPage("golds", golds.size(), Prices::goldPrice.size());
    CheckPage("crystals", crystals.size(), Prices::crystalPrice.size());
    InitProducts();
    OnShow = [this] { InitProducts(); };
    // Texts with a filled-in number are not bound to a term: redraw them in the new language.
    languageListener_ = TermTable::Join([this] { InitProducts(); });

    const Device& device = Device::Current();
    if (IsWideScreen(device.ScreenWidth(), device.ScreenHeight()) && window) {
        if (auto* rect = window->GetScript<RectTransform>()) {
            float height = rect->size().y;
            rect->anchorMin = {0.5f, 0.5f};
            rect->anchorMax = {0.5f, 0.5f};
            rect->SetSize({wideScreenWidth, height});
        }
    }
}

void Shop::OnDestroy() {
    if (languageListener_) TermTable::Leave(languageListener_);
    languageListener_ = 0;
    // A newer shop may already have taken instance, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

Shop::~Shop() {
    if (languageListener_) TermTable::Leave(languageListener_);
    if (instance == this) instance = nullptr;
}

void Shop::CheckPage(const char* page, size_t cards, size_t rows) {
    if (cards > rows)
        Log::Error("SHOP: page '" + std::string(page) + "' has " + std::to_string(cards) +
                   " cards but its table " + std::to_string(rows) + " rows; the extra cards are left blank");
}

// Grants without charging, so the caller must have settled the price. The product ids within a
// group must be consecutive, as the offset from the first one picks the grant and the name. It
// ends in a full redraw, even for an unknown product, because a changed balance or level affects
// the prices and buttons on the cards.
void Shop::Buy(TypeProducts typeProduct) {
    const int32_t id = Index(typeProduct);
    PreferenceStore& store = PreferenceStore::Current();
    if (id >= Index(TypeProducts::gold0) && id <= Index(TypeProducts::gold4)) {
        const int n = id - Index(TypeProducts::gold0);
        AddGold(kGoldGrant[n]);
        ReportPurcshaceGood("Gold" + std::to_string(n), 0);
    } else if (typeProduct == TypeProducts::cry0) {
        ViewADS();
    } else if (id >= Index(TypeProducts::cry1) && id <= Index(TypeProducts::cry4)) {
        // Counted from cry0, not cry1, so that cry1 reads entry 1 and grants 10.
        const int n = id - Index(TypeProducts::cry0);
        AddCry(kCryGrant[n]);
        ReportPurcshaceGood("Cry" + std::to_string(n), 0);
    } else if (id >= Index(TypeProducts::skin0) && id <= Index(TypeProducts::skin10)) {
        // Owned, not yet worn: the card now offers selection.
        const int n = id - Index(TypeProducts::skin0);
        BoolPrefs::SetBool(PrefsName::Key(PrefsName::skin, n), true);
        ReportPurcshaceGood("Skin" + std::to_string(n), 0);
    } else if (int line = UpgradeLine(typeProduct); line >= 0) {
        // The level is in force for the next run at once, and kept for the next launch.
        const UpgradeSlot& slot = UpgradeSlots()[static_cast<size_t>(line)];
        *slot.level += 1;
        // Going from level 2 to 3 stores 3, and the redraw then offers row 3, which buys level 4.
        const int32_t level = *slot.level;
        store.SetInt(slot.key, level);
        if (slot.eventName) ReportPurcshaceGood(slot.eventName, level);
    } else {
        Log::Error("Unknown product");
    }
    InitProducts();
}

// Maps skin1 to skin10 to 1 to 10 and anything else, skin0 included, to 0. Ownership is not tested
// here; BuyThis calls it for cards with the status purchased. No balance changes, so the skins
// page alone is redrawn.
void Shop::SelectSkin(TypeProducts typeProduct) {
    const int32_t id = Index(typeProduct);
    int32_t skin = 0;
    if (id >= Index(TypeProducts::skin1) && id <= Index(TypeProducts::skin10))
        skin = id - Index(TypeProducts::skin0);
    PreferenceStore::Current().SetInt(PrefsName::currentSkin, skin);
    InitSkins();
}

// The reward callback of a video calls this directly, so it does its own grant, report and redraw.
// The amount is the 1 given here; the 0 in kCryGrant is never read.
void Shop::ViewADS() {
    AddCry(1);
    ReportPurcshaceGood("Cry0", 0);
    InitProducts();
}

// An id outside the six lines, such as the -1 of UpgradeLine, reads as level 0.
int32_t Shop::GetNumUpgrade(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(Prices::kUpgradeLines)) return 0;
    return *UpgradeSlots()[static_cast<size_t>(id)].level;
}

void Shop::ReportPurcshaceGood(const std::string& nameGoods, int32_t lvl) {
    // Recorded before the service check, so the purchase is logged even when no analytics service
    // is set.
    ServiceLog::Record("analytics.PurchaseOfGoods " + nameGoods + " " + std::to_string(lvl));
    AnalyticsService* service = AnalyticsService::Current();
    if (!service) return;
    AnalyticsService::Parameters parameters;
    parameters.emplace("Name", nameGoods);
    parameters.emplace("Lvl", lvl);
    service->LogEvent("PurchaseOfGoods", parameters);
}

void Shop::InitProducts() {
    InitUpgrades();
    InitSkins();
    InitCrystals();
    InitGolds();
}

// The level doubles as the index of the next row to buy. Health at level 2 shows level 3, the
// price 100000 and the bonus 150, from (2.5 - 1) * 100.
void Shop::InitUpgrades() {
    for (size_t i = 0; i < upgrades.size() && i < Prices::upgradesPrice.size(); ++i) {
        ProductItem* card = upgrades[i];
        if (!card) continue;
        const int line = static_cast<int>(i);
        const auto& rows = Prices::upgradesPrice[i].goods;
        if (card->nameProduct) card->nameProduct->SetTerm(Term("Shop/bonusName", line));
        const int32_t level = GetNumUpgrade(line);
        const std::string describe = TermTable::Get(Term("Shop/bonusDescription", line));
        if (card->lvl) card->lvl->object().SetActive(true);
        if (level < kMaxLevel) {
            // A stored level below 0 (a hand-edited store) shows the first row.
            const Prices::Goods& row = rows[static_cast<size_t>(level < 0 ? 0 : level)];
            if (card->lvl)
                card->lvl->SetText(
                    TermTable::Format(TermTable::Get("Shop/level"), std::to_string(level + 1)));
            card->value = row.price;
            card->typeMoney = row.type;
            card->SetPrice(row);
            if (card->description)
                card->description->SetText(TermTable::Format(describe, Shortest(row.bonus)));
        } else {
            if (card->lvl) card->lvl->SetTerm("Shop/max");
            if (card->button) card->button->SetInteractable(false);
            card->SetPriceX(ProductItem::priceXCentred);
            if (card->price) card->price->SetTerm("Shop/max");
            if (card->moneyImage) card->moneyImage->object().SetActive(false);
            if (card->description)
                card->description->SetText(TermTable::Format(describe, Shortest(rows[kMaxLevel - 1].bonus)));
        }
    }
}

void Shop::InitSkins() {
    const PreferenceStore& store = PreferenceStore::Current();
    const int32_t worn = store.GetInt(PrefsName::currentSkin, 0);
    for (size_t n = 0; n < skins.size() && n < Prices::skinsPrice.size(); ++n) {
        ProductItem* card = skins[n];
        if (!card) continue;
        const int index = static_cast<int>(n);
        if (card->nameProduct) card->nameProduct->SetTerm(Term("Shop/skinName", index));
        if (card->description) card->description->SetTerm(Term("Shop/skinDescription", index));
        HideLevel(card);
        const Prices::Goods& row = Prices::skinsPrice[n];
        card->value = row.price;
        card->typeMoney = row.type;
        // Ownership decides first: a worn index whose skin is not owned is still drawn for sale.
        if (BoolPrefs::GetBool(PrefsName::Key(PrefsName::skin, index), false)) {
            card->typeStatus = worn == index ? TypeStatusProduct::installed : TypeStatusProduct::purchased;
            card->SetStatusSkin(card->typeStatus);
        } else {
            card->typeStatus = TypeStatusProduct::sale;
            card->SetPrice(row);
        }
    }
}

// The first card's button follows the video limit, not a balance; the free rows set no button
// state.
void Shop::InitCrystals() {
    for (size_t i = 0; i < crystals.size() && i < Prices::crystalPrice.size(); ++i) {
        ProductItem* card = crystals[i];
        if (!card) continue;
        const int index = static_cast<int>(i);
        if (card->nameProduct) card->nameProduct->SetTerm(Term("Shop/cryName", index));
        if (card->description) card->description->SetTerm(Term("Shop/cryDescription", index));
        HideLevel(card);
        card->value = Prices::crystalPrice[i].price;
        card->typeMoney = Prices::crystalPrice[i].type;
        card->SetPrice(Prices::crystalPrice[i]);
    }
}

// These packs are paid in crystals, so their buttons follow the crystal balance: the first needs
// 3.
void Shop::InitGolds() {
    for (size_t i = 0; i < golds.size() && i < Prices::goldPrice.size(); ++i) {
        ProductItem* card = golds[i];
        if (!card) continue;
        const int index = static_cast<int>(i);
        if (card->nameProduct) card->nameProduct->SetTerm(Term("Shop/goldName", index));
        if (card->description) card->description->SetTerm(Term("Shop/goldDescription", index));
        HideLevel(card);
        card->value = Prices::goldPrice[i].price;
        card->typeMoney = Prices::goldPrice[i].type;
        card->SetPrice(Prices::goldPrice[i]);
    }
}
