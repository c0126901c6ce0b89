#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The calls the game made to outside services, in order, as short strings
/// ("ads.ShowRewarded", "leaderboard.SendPost 1234", "share.Open", "push.Subscribe ru",
/// "device.OpenURL market://details?id=PACKAGE"): the headless summary reports them and tests
/// assert on them. Never holds tokens, codes or the player's or device's identifiers.
///
/// A call is recorded in the middle of a frame (the run's end posts the score), so recording
/// costs no heap allocation: the list and a stock of strings with room for a call's text are
/// made when the program starts, and Clear() gives the strings back to the stock. Past the
/// first kStock calls (or for a call longer than kCallRoom) the strings are made as needed.
class ServiceLog {
public:
    /// Keeps the first `kMaxCalls` calls, so an endless bot run cannot grow the list without bound.
    static void Record(std::string_view call) {
        State& s = state_;
        if (s.calls.size() >= kMaxCalls) return;
        if (s.stock.empty()) {
            s.calls.emplace_back(call);
            return;
        }
        s.calls.push_back(std::move(s.stock.back()));
        s.stock.pop_back();
        s.calls.back().assign(call);
    }
    static constexpr size_t kMaxCalls = 100000;
    /// Calls recorded without an allocation, and the text each has room for.
    static constexpr size_t kStock = 256;
    static constexpr size_t kCallRoom = 47;

    static const std::vector<std::string>& Calls() { return state_.calls; }
    static void Clear() {
        State& s = state_;
        for (std::string& call : s.calls)
            if (s.stock.size() < kStock && call.capacity() >= kCallRoom) s.stock.push_back(std::move(call));
        s.calls.clear();
    }

private:
    struct State {
        State() {
            calls.reserve(kStock);
            stock.resize(kStock);
            for (std::string& call : stock) call.reserve(kCallRoom);
        }
        std::vector<std::string> calls;
        std::vector<std::string> stock;  // empty strings with room for a call
    };
    static inline State state_;
};
