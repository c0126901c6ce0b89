#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/UpgradeTables.h"
#include "economy/TypeMoney.h"

namespace PricesBonus {
/// The health bonus a card shows: the percentage the level adds to the base health.
constexpr float Health(int32_t level) {
    return (UpgradeTables::HealthFactor(level) - 1.0f) * 100.0f;
}
/// The coin bonus a card shows: coins credited per coin picked up.
constexpr float Coins(int32_t level) {
    return static_cast<float>(UpgradeTables::CoinValue(level));
}
}  // namespace PricesBonus

/// The fixed price tables of the shop: coin packs, crystal packs, skins and six upgrade lines of
/// five levels. Constant data; nothing changes them at run time. The `bonus` of an upgrade row is
/// the effect of the level it buys, taken from UpgradeTables so the card always shows what the run
/// will use.
class Prices {
public:
    /// One price row.
    struct Goods {
        int32_t price;   // amount in `type`; only shown in `free` rows, unused in `ads` rows
        TypeMoney type;  // how the row is paid
        float bonus;     // upgrade rows: effect of the level bought (as shown); 0 elsewhere
    };
    /// One upgrade line: goods[L] raises the line from level L to L + 1.
    struct GoodsWithLvl {
        std::array<Goods, UpgradeTables::kLevels> goods;
    };

    static constexpr size_t kUpgradeLines = 6;

    /// Coin packs, paid in crystals.
    static constexpr std::array<Goods, 5> goldPrice = {{
        {3, TypeMoney::cry, 0},
        {10, TypeMoney::cry, 0},
        {15, TypeMoney::cry, 0},
        {30, TypeMoney::cry, 0},
        {50, TypeMoney::cry, 0},
    }};

    /// Crystal packs: the first for one video, the others handed out at no in-game price.
    static constexpr std::array<Goods, 5> crystalPrice = {{
        {0, TypeMoney::ads, 0},
        {999, TypeMoney::free, 0},
        {999, TypeMoney::free, 0},
        {999, TypeMoney::free, 0},
        {999, TypeMoney::free, 0},
    }};

    /// Skins; skin 0 is the default, owned from the start and never charged.
    static constexpr std::array<Goods, 11> skinsPrice = {{
        {0, TypeMoney::free, 0},
        {1000, TypeMoney::gold, 0},
        {3000, TypeMoney::gold, 0},
        {50, TypeMoney::cry, 0},
        {100, TypeMoney::cry, 0},
        {25000, TypeMoney::gold, 0},
        {100, TypeMoney::cry, 0},
        {50, TypeMoney::cry, 0},
        {5000, TypeMoney::gold, 0},
        {5000, TypeMoney::gold, 0},
        {5000, TypeMoney::gold, 0},
    }};

    /// The six upgrade lines (order of `Line`).
    static constexpr std::array<GoodsWithLvl, kUpgradeLines> upgradesPrice = {{
        {{{
            // health
            {100, TypeMoney::gold, PricesBonus::Health(1)},
            {5000, TypeMoney::gold, PricesBonus::Health(2)},
            {100000, TypeMoney::gold, PricesBonus::Health(3)},
            {30, TypeMoney::cry, PricesBonus::Health(4)},
            {100, TypeMoney::cry, PricesBonus::Health(5)},
        }}},
        {{{
            // multiply
            {25, TypeMoney::cry, PricesBonus::Coins(1)},
            {50, TypeMoney::cry, PricesBonus::Coins(2)},
            {100, TypeMoney::cry, PricesBonus::Coins(3)},
            {250, TypeMoney::cry, PricesBonus::Coins(4)},
            {500, TypeMoney::cry, PricesBonus::Coins(5)},
        }}},
        {{{
            // magnet
            {500, TypeMoney::gold, UpgradeTables::Duration(1)},
            {2000, TypeMoney::gold, UpgradeTables::Duration(2)},
            {5000, TypeMoney::gold, UpgradeTables::Duration(3)},
            {10000, TypeMoney::gold, UpgradeTables::Duration(4)},
            {100, TypeMoney::cry, UpgradeTables::Duration(5)},
        }}},
        {{{
            // invulnerability
            {500, TypeMoney::gold, UpgradeTables::Duration(1)},
            {2000, TypeMoney::gold, UpgradeTables::Duration(2)},
            {5000, TypeMoney::gold, UpgradeTables::Duration(3)},
            {10000, TypeMoney::gold, UpgradeTables::Duration(4)},
            {100, TypeMoney::cry, UpgradeTables::Duration(5)},
        }}},
        {{{
            // slow time
            {500, TypeMoney::gold, UpgradeTables::Duration(1)},
            {2000, TypeMoney::gold, UpgradeTables::Duration(2)},
            {5000, TypeMoney::gold, UpgradeTables::Duration(3)},
            {10000, TypeMoney::gold, UpgradeTables::Duration(4)},
            {100, TypeMoney::cry, UpgradeTables::Duration(5)},
        }}},
        {{{
            // gun delay
            {100, TypeMoney::gold, UpgradeTables::GunDelay(1)},
            {1000, TypeMoney::gold, UpgradeTables::GunDelay(2)},
            {5000, TypeMoney::gold, UpgradeTables::GunDelay(3)},
            {50, TypeMoney::cry, UpgradeTables::GunDelay(4)},
            {100, TypeMoney::cry, UpgradeTables::GunDelay(5)},
        }}},
    }};
};
