#pragma once

#include <chrono>
#include <optional>
#include <string>

/// One wall-clock stopwatch shared by every caller (one measurement at a time), for log lines.
class TimeProfiler {
public:
    /// Starts a new measurement, replacing the last.
    static void Start();
    /// Stops the measurement; GetTime then stays where it stopped.
    static void End();
    /// The elapsed whole milliseconds as "{0}ms" (e.g. "15ms"), running or stopped; "0ms" before
    /// any Start.
    static std::string GetTime();

private:
    using Clock = std::chrono::steady_clock;
    struct Stopwatch {
        Clock::time_point started;
        std::optional<Clock::time_point> stopped;
    };
    static inline std::optional<Stopwatch> sw;
};
