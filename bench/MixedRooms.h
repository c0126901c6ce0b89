#pragma once

#include <cstdint>
#include <vector>

#include "platform/Prefab.h"

/// Room templates made by the benchmarks, never committed: `objectsPerRoom` objects in the mix
/// the engine comparisons use, per 11 objects 4 obstacles, 1 laser, 2 movers, 3 coins and 1
/// crystal, scattered over the room's playable band. Movers fly from the moment the room is built
/// (a zig-zag up and down, so they stay in their room); there are no triggers, so every box is a
/// plain sensor. One template per room id (26), each laid out from its own seed.
class MixedRooms {
public:
    static std::vector<Prefab> Make(int objectsPerRoom, uint32_t seed = 11);
};
