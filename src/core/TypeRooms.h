#pragma once

#include <cstdint>

/// Difficulty tier of a room template; decides which template ids a new room is drawn from.
enum class TypeRooms : int32_t {
    empty = 0,   // id 0, the first room of a run
    easy = 1,    // ids 1..8
    medium = 2,  // ids 9..16
    hard = 3,    // ids 14..25
};
