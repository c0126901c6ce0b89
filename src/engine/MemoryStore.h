#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/SpareNodes.h"
#include "platform/PreferenceStore.h"

/// A PreferenceStore that lives in memory only: for tests and tools that must not touch disk.
class MemoryStore : public PreferenceStore {
public:
    /// Keys that can be written for the first time without a heap allocation (the game has
    /// fewer); the stock is topped up again at Flush().
    static constexpr size_t kSpareKeys = 64;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Has(std::string_view key) const override;
    std::vector<Entry> List() const override;
    void Commit() override {}
    void Flush() override { spare_.Refill(); }

private:
    using Values = std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>>;
    /// The value of `key`, added (holding int 0) if the store did not have it.
    Values::mapped_type& Slot(std::string_view key);

    Values values_;
    SpareNodes<Values> spare_{kSpareKeys};
};
