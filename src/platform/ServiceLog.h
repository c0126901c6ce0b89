#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// The calls the game made to outside services, in order, as short strings
/// ("ads.ShowRewarded", "leaderboard.SendPost 1234", "share.Open", "push.Subscribe ru",
/// "device.OpenURL market://details?id=PACKAGE"): the headless summary reports them and tests
/// assert on them. Never holds tokens, codes or the player's or device's identifiers.
class ServiceLog {
public:
    /// Keeps the first `kMaxCalls` calls, so an endless bot run cannot grow the list without bound.
    static void Record(std::string call) {
        if (calls_.size() < kMaxCalls) calls_.push_back(std::move(call));
    }
    static constexpr size_t kMaxCalls = 100000;
    static const std::vector<std::string>& Calls() { return calls_; }
    static void Clear() { calls_.clear(); }

private:
    static inline std::vector<std::string> calls_;
};
