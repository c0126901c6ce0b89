#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

/// A static multicast notification (e.g. the balance-changed notice that currency labels
/// join on creation and leave on destruction). Invoking it while a listener joins or leaves is
/// safe: the list is copied for the call (those who leave during it are still called this time,
/// those who join are not). The copy goes into a buffer kept between calls, so a notice sent
/// in the middle of a run costs no heap allocation.
template <typename... Args>
class Multicast {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; returns the id to leave with.
    int Join(Fn fn) {
        int id = ++lastId_;
        // Room for a screen's worth of listeners from the first join on, so that a window opening
        // late in a run (its labels join then) does not grow the list in that frame.
        // The buffer a call walks gets the same room (not while a call walks it).
        if (listeners_.size() == listeners_.capacity())
            listeners_.reserve(std::max<std::size_t>(kMinRoom, listeners_.capacity() * 2));
        if (!invoking_ && calling_.capacity() < listeners_.capacity())
            calling_.reserve(listeners_.capacity());
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    /// Makes room for `count` listeners, for a screen whose listeners join only when it first
    /// shows: their joining then costs no heap allocation in that frame.
    void Reserve(std::size_t count) {
        listeners_.reserve(count);
        if (!invoking_) calling_.reserve(listeners_.capacity());
    }
    void Leave(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasListeners() const { return !listeners_.empty(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        if (invoking_) {  // a listener sends the same notice again: that call gets its own copy
            auto copy = listeners_;
            for (auto& [id, fn] : copy)
                if (fn) fn(args...);
            return;
        }
        struct Round {
            const Multicast& m;
            explicit Round(const Multicast& owner) : m(owner) { m.invoking_ = true; }
            ~Round() {
                m.calling_.clear();  // keeps the buffer's room for the next call
                m.invoking_ = false;
            }
        } round(*this);
        calling_.assign(listeners_.begin(), listeners_.end());
        for (auto& [id, fn] : calling_)
            if (fn) fn(args...);
    }
    void Clear() { listeners_.clear(); }

private:
    static constexpr std::size_t kMinRoom = 16;
    std::vector<std::pair<int, Fn>> listeners_;
    mutable std::vector<std::pair<int, Fn>> calling_;  // the copy a call walks
    mutable bool invoking_ = false;
    int lastId_ = 0;
};
