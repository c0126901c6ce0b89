/*
 * Times one span on a steady clock, which system time changes do not disturb; a second End keeps
 * the first stop time.
 */
#include "media/TimeProfiler.h"

void TimeProfiler::Start() {
    sw = Stopwatch{Clock::now(), std::nullopt};
}

void TimeProfiler::End() {
    if (sw && !sw->stopped) sw->stopped = Clock::now();
}

std::string TimeProfiler::GetTime() {
    if (!sw) return "0ms";
    const Clock::time_point until = sw->stopped ? *sw->stopped : Clock::now();
    // Truncates: 15.9 ms reads "15ms".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - sw->started).count();
    return std::to_string(ms) + "ms";
}
