#pragma once

#include <cstdint>

/// How a price row is paid (and, for the daily quests, what a reward pays out: gold or cry).
enum class TypeMoney : int32_t {
    gold = 0,  // coins, the balance under "Money"
    cry = 1,   // crystals, the balance under "Crystal"
    free = 2,  // no in-game price: a tap grants at once; the number is only shown, with no icon
    ads = 3,   // one rewarded video; the card shows the ad icon and "Shop/ads"
};
