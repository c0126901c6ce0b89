#pragma once

#include <cstdint>

/// Ownership of a skin card. Cards of the other pages stay `sale`.
enum class TypeStatusProduct : int32_t {
    sale = 0,       // not owned: shows its price
    installed = 1,  // owned and worn
    purchased = 2,  // owned, not worn: a tap selects it
};
