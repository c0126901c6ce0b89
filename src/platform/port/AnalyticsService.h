#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

/// The analytics service as the game sees it: custom events with a dictionary of string or int
/// parameters. Sending is fire and forget; the game never learns whether an event arrived.
class AnalyticsService {
public:
    using Value = std::variant<std::string, int32_t>;
    using Parameters = std::map<std::string, Value, std::less<>>;

    virtual ~AnalyticsService() = default;

    /// Sends one custom event named `name` with `parameters`.
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

    /// The service the game uses (set at start-up and by test fixtures); nullptr when none.
    static AnalyticsService* Current() { return current_; }
    static void SetCurrent(AnalyticsService* service) { current_ = service; }

private:
    static inline AnalyticsService* current_ = nullptr;
};
