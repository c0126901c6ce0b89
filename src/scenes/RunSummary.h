#pragma once

#include <nlohmann/json.hpp>

/// The JSON object a headless run prints at its end: scene, frames and the run's state.
class RunSummary {
public:
    static nlohmann::json Build(long long frames);
};
