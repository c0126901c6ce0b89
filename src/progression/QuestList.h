#pragma once

#include <array>
#include <cstdint>

#include "economy/TypeMoney.h"

/// The daily quest catalogue: one row per quest kind in each of the three difficulty tables.
/// Kinds: 0 total distance of finished runs, 1 finished runs, 2 power-ups and bad effects picked
/// up, 3 coins collected, 4 hazards destroyed by bullets. Fixed data of the game.
class QuestList {
public:
    struct ContentQuest {
        int32_t need;    // target count of the kind's counter
        int32_t reward;  // amount paid on claim
        TypeMoney type;  // gold (coins) or cry (crystals)
    };
    static constexpr int kindCount = 5;
    using Table = std::array<ContentQuest, kindCount>;

    static constexpr Table easy = {{{1000, 50, TypeMoney::gold},
                                    {3, 3, TypeMoney::cry},
                                    {5, 50, TypeMoney::gold},
                                    {300, 3, TypeMoney::cry},
                                    {5, 50, TypeMoney::gold}}};
    static constexpr Table medium = {{{5000, 100, TypeMoney::gold},
                                      {10, 5, TypeMoney::cry},
                                      {30, 100, TypeMoney::gold},
                                      {1000, 5, TypeMoney::cry},
                                      {30, 100, TypeMoney::gold}}};
    static constexpr Table hard = {{{10000, 300, TypeMoney::gold},
                                    {20, 7, TypeMoney::cry},
                                    {50, 300, TypeMoney::gold},
                                    {5000, 7, TypeMoney::cry},
                                    {50, 300, TypeMoney::gold}}};

    /// True for a stored kind the catalogue has a row for (0..4).
    static constexpr bool IsKind(int32_t kind) { return kind >= 0 && kind < kindCount; }
};
