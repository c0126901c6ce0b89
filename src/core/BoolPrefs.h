#pragma once

#include <string_view>

/// Booleans in the store's int slots: 1 for true, 0 for false. Every bool key is written and read
/// through these operations only, so that the encoding stays the one players' stores already hold.
class BoolPrefs {
public:
    /// Stores 1 for true, 0 for false under `key` in the current store.
    static void SetBool(std::string_view key, bool state);
    /// True exactly when the int under `key` equals 1; an absent key reads as `_default`. A stored
    /// value other than 0 and 1 (a hand-edited store) reads as false.
    static bool GetBool(std::string_view key, bool _default);
    /// Returns `value` unchanged (callers spell out the default of a key with it).
    static bool GetDefault(bool value) { return value; }
};
