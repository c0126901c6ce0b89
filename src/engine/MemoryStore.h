#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

/// A PreferenceStore that lives in memory only: for tests and tools that must not touch disk.
class MemoryStore : public PreferenceStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Has(std::string_view key) const override;
    std::vector<Entry> List() const override;
    void Commit() override {}
    void Flush() override {}

private:
    std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>> values_;
};
