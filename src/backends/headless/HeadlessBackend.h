#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/InputScript.h"

class Engine;
class UiInputModule;

/// Runs the game without a window: fixed 1/60 s frames, as many as asked.
class HeadlessBackend {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    /// Scripted input (`--input FILE`): before frame n is stepped, the script's events of frame n
    /// are pushed into `module`, exactly as a windowed backend pushes a player's touches.
    void SetInput(UiInputModule& module, InputScript script);

    /// Steps `frames` frames; `beforeFrame(n)` runs before frame n (1-based) is stepped, and
    /// `afterFrame(n)` after it (screenshots, replays). Stops early when the device asked to quit.
    int64_t Run(Engine& engine, int64_t frames, const std::function<void(int64_t)>& beforeFrame = {},
                const std::function<void(int64_t)>& afterFrame = {});

    /// Frame times other than 1/60 s (a replay of a windowed run): dt(n) is frame n's delta time.
    void SetFrameTimes(std::function<float(int64_t)> dt) { frameTime_ = std::move(dt); }

private:
    UiInputModule* input_ = nullptr;
    InputScript script_;
    std::function<float(int64_t)> frameTime_;
};
