#pragma once

#include <cstdint>

/// The kind of a daily reward card.
enum class TypeReward : int32_t {
    simple = 0,  // 25 coins a day
    small = 1,   // 5 crystals a day
    big = 2,     // 10 crystals a day
};
