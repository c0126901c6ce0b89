#pragma once

#include <cstdint>

/// Frame time. The frame loop sets it once per frame; game code only reads it.
class FrameClock {
public:
    /// Seconds the current frame stands for: exactly 1/60 in headless runs.
    static float deltaTime;
    /// Seconds of frame time since the process started (sum of deltas, in double for the clock only).
    static double time;
    /// Number of the current frame, from 1.
    static int64_t frameCount;
};
