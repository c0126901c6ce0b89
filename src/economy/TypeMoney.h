#pragma once

#include <cstdint>

/// How a price is paid, or which currency a reward pays out.
enum class TypeMoney : int32_t {
    gold = 0,  // coins, the int under "Money"
    cry = 1,   // crystals, the int under "Crystal"
    free = 2,  // no in-game price: the product is granted at once
    ads = 3,   // one rewarded video ad
};
