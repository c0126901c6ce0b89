#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// A small table of values keyed by an object's address, for what the bot remembers of the few
/// dozen things it sees from one look to the next: open addressing in one array, emptied and
/// refilled every look without giving its memory back (a node map allocates and frees a node per
/// entry every frame).
template <class Value>
class AddressTable {
public:
    /// Forgets every entry; keeps the room.
    void Clear() {
        for (Slot& s : slots_) s.key = nullptr;
        count_ = 0;
    }

    /// The value kept for `key`, or nullptr.
    const Value* Find(const void* key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (!s.key) return nullptr;
        }
    }

    /// Keeps `value` for `key` (not null), replacing what was kept for it.
    void Put(const void* key, const Value& value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.key == key) {
                s.value = value;
                return;
            }
            if (!s.key) {
                s = {key, value};
                ++count_;
                return;
            }
        }
    }

    size_t size() const { return count_; }

    void swap(AddressTable& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    size_t Home(const void* key) const {
        // Addresses of objects differ in their middle bits; a multiplication spreads them to the top.
        const uint64_t h = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.key) Put(s.key, s.value);
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    size_t count_ = 0;
};
