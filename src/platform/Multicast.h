#pragma once

#include <functional>
#include <utility>
#include <vector>

/// A static multicast notification (e.g. the balance-changed notice that currency labels
/// join on creation and leave on destruction). Invoking it while a listener joins or leaves is
/// safe: the list is copied for the call.
template <typename... Args>
class Multicast {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; returns the id to leave with.
    int Join(Fn fn) {
        int id = ++lastId_;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void Leave(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasListeners() const { return !listeners_.empty(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int lastId_ = 0;
};
