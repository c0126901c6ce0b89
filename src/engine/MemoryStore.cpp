/*
 * Keeps preferences in a sorted map whose values hold an int, a float or a string. Writes go
 * through Slot(), which finds or adds the entry, and may change the type a key holds. Reads
 * convert nothing: a missing key or another type gives the caller's default.
 */
#include "engine/MemoryStore.h"

MemoryStore::Values::mapped_type& MemoryStore::Slot(std::string_view key) {
    // The map's transparent comparator lets find() take the view without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) it = spare_.Insert(values_, key);
    return it->second;
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another type, so GetInt on a key last written by SetFloat returns
    // defaultValue.
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}
void MemoryStore::SetInt(std::string_view key, int32_t value) {
    Slot(key) = value;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}
void MemoryStore::SetFloat(std::string_view key, float value) {
    Slot(key) = value;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
    auto& slot = Slot(key);
    // A newly added slot holds an int, so a first write takes the emplace branch.
    if (auto* s = std::get_if<std::string>(&slot))
        s->assign(value);  // keeps the string's room
    else
        slot.emplace<std::string>(value);
}

bool MemoryStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<PreferenceStore::Entry> MemoryStore::List() const {
    std::vector<Entry> out;
    // Entries come out in key order, because the map is sorted.
    for (auto& [k, v] : values_) {
        Entry e;
        e.key = k;
        e.type = Type::Int;
        if (auto* i = std::get_if<int32_t>(&v)) {
            e.intValue = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            e.type = Type::Float;
            e.floatValue = *f;
        } else {
            e.type = Type::String;
            e.stringValue = std::get<std::string>(v);
        }
        out.push_back(std::move(e));
    }
    return out;
}
