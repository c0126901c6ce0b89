#pragma once

#include <cstdint>

/// The one seeded random generator of the process. Every game draw goes through it, so a
/// seed and the same input replay the same run. The algorithm (xoshiro128**) and the mapping to
/// ranges are our own, so results do not depend on the standard library's distributions.
class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Raw 32 random bits.
    static uint32_t Next();
};
