#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"

/// Collects every log line while it lives.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        Log::SetListener([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { Log::SetListener({}); }
};
