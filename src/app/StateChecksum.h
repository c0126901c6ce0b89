#pragma once

#include <cstdint>

class Engine;

/// A 64-bit fingerprint of the running game: every object of the scene tree (name, active flag,
/// local position and scale, bit for bit) and the run's summary values. Replays record it every
/// `kEvery` frames, so a replay on another build or processor that drifts is caught at the
/// first second where its state differs, not only in the final summary.
class StateChecksum {
public:
    static constexpr int64_t kEvery = 60;  // frames between two checks (one second at 60 fps)

    static uint64_t Compute(const Engine& engine, int64_t frame);
};
