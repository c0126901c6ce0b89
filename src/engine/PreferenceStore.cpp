/*
 * Holds the process-wide pointer to the current store, which it does not own, and adds to stored
 * ints without wrapping.
 */
#include "platform/PreferenceStore.h"

#include <cassert>
#include <limits>

namespace {
PreferenceStore* gStore = nullptr;
}

PreferenceStore& PreferenceStore::Current() {
    assert(gStore && "No PreferenceStore installed. The app (or test fixture) must call SetCurrent first.");
    return *gStore;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    gStore = store;
}
bool PreferenceStore::HasCurrent() {
    return gStore != nullptr;
}

int32_t PreferenceStore::SaturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits, where two int32 values cannot overflow: 2147483647 + 1 is seen as too
    // large and clamped to 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

int32_t PreferenceStore::AddInt(std::string_view key, int32_t added, int32_t defaultValue) {
    // A missing key counts from defaultValue: default 5 plus 3 stores 8.
    int32_t v = SaturatingAdd(GetInt(key, defaultValue), added);
    SetInt(key, v);
    return v;
}
