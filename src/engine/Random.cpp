/*
 * Produces random numbers from one shared 128-bit state. Both Range() overloads draw through
 * Next(), so the seed and the order of calls decide the values; without Seed() the sequence starts
 * from the fixed state below.
 */
#include "platform/Random.h"

namespace {
uint32_t gState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x13198A2Eu};

uint32_t Rotl(uint32_t x, int k) {
    // k must be 1 to 31, since shifting by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    gState[0] = static_cast<uint32_t>(a);
    gState[1] = static_cast<uint32_t>(a >> 32);
    gState[2] = static_cast<uint32_t>(b);
    gState[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would make Next() return 0 forever.
    if ((gState[0] | gState[1] | gState[2] | gState[3]) == 0) gState[0] = 1;
}

uint32_t Random::Next() {
    // xoshiro128**
    uint32_t result = Rotl(gState[1] * 5, 7) * 9;
    uint32_t t = gState[1] << 9;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // The subtraction is done in 64 bits because the full int32 range overflows 32-bit signed
    // arithmetic.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r;
    // For span 10 the limit is 4294967290, so the six highest draws are repeated.
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(min) + (r % span));
}

float Random::Range(float min, float max) {
    // 24 random bits give every float step of [0, 1] the same weight.
    float unit = static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
    // unit stays below 1, but rounding can still return max.
    return min + (max - min) * unit;
}
