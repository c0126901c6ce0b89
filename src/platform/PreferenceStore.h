#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Persistent key/value store of 32-bit ints, 32-bit floats and strings under string keys.
/// Reads come from memory; writes take effect in memory at once and reach disk after the frame
/// loop calls Commit() at the end of the frame (a store may write in the background: a frame's
/// writes are durable once the next frame's Commit() returned), and at Flush(). Keys are data,
/// never SQL text.
class PreferenceStore {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        int32_t intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// True when the key holds a value of any type (for tools; the game never asks).
    virtual bool Has(std::string_view key) const = 0;
    /// Every stored entry, ordered by key.
    virtual std::vector<Entry> List() const = 0;

    /// Writes this frame's changes in one transaction (or hands them to a writer that does),
    /// after the previous frame's are written. Costs nothing when nothing changed.
    virtual void Commit() = 0;
    /// Commit, wait until it is written, and a full sync to the medium (scene change, app to
    /// background, quit).
    virtual void Flush() = 0;

    /// The store the game uses. Set by the app at start-up (and by test fixtures).
    static PreferenceStore& Current();
    static void SetCurrent(PreferenceStore* store);
    static bool HasCurrent();

    /// a + b for stored balances and counters, saturating at the int32 range instead of overflowing.
    static int32_t SaturatingAdd(int32_t a, int32_t b);
    /// Reads an int, adds `added` (saturating) and stores it; returns the new value.
    int32_t AddInt(std::string_view key, int32_t added, int32_t defaultValue = 0);
};
