#pragma once

#include <cstdint>

/// Difficulty tier of a room template; decides which template ids a new room is drawn from
/// (the ids of each tier are in `RoomTiers::table`).
enum class TypeRooms : int32_t {
    empty = 0,  // the first room of a run
    easy = 1,
    medium = 2,
    hard = 3,
    expert = 4,  // after the speed cap: denser rooms, faster mines, hunters earlier
    master = 5,  // the longest runs: the road keeps getting harder
    elite = 6,   // master rooms mixed with legend ones
    legend = 7,  // both hunters in every room, second mine waves, narrower gates
};
