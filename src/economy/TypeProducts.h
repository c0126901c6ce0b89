#pragma once

#include <cstdint>

/// Every product of the shop. A card's product is a layout value; the page that shows it and the
/// price row it reads must agree with the comments below. The upgrade lines are drawn in the order
/// health, multiply, magnet, invulnerability, slow time, gun delay, which is not the order of the
/// values (`multiply` is line 1).
enum class TypeProducts : int32_t {
    gold0 = 0,  // coin packs: Shop::golds[0..4], Prices::goldPrice[0..4]
    gold1 = 1,
    gold2 = 2,
    gold3 = 3,
    gold4 = 4,
    cry0 = 5,  // crystal packs: Shop::crystals[0..4], Prices::crystalPrice[0..4]
    cry1 = 6,
    cry2 = 7,
    cry3 = 8,
    cry4 = 9,
    skin0 = 10,  // skins: Shop::skins[N], Prices::skinsPrice[N] for skinN
    skin1 = 11,
    skin2 = 12,
    skin3 = 13,
    skin4 = 14,
    skin5 = 15,
    skin6 = 16,
    skin7 = 17,
    skin8 = 18,
    skin9 = 19,
    skin10 = 20,
    health = 21,           // upgrade line 0
    magnit = 22,           // upgrade line 2
    invulnerability = 23,  // upgrade line 3
    multiply = 24,         // upgrade line 1
    slowtime = 25,         // upgrade line 4
    delayGun = 26,         // upgrade line 5
};
