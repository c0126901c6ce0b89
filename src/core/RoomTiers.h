#pragma once

#include <cstdint>
#include <string>

#include "core/TypeRooms.h"

/// Which room templates each difficulty tier draws from, and up to which room of a run the tier
/// is used. Ranges of neighbouring tiers may overlap: templates 22..25 are drawn for both hard and
/// expert rooms, and their files carry the tier "hard-expert" (28..31 "expert-master").
class RoomTiers {
public:
    struct Tier {
        TypeRooms type;
        const char* name;  // as written in a room file's "tier" property
        int32_t firstId;   // template ids drawn from, inclusive
        int32_t lastId;
        int32_t lastRunRoom;  // the last room number of a run built from this tier
    };

    static constexpr Tier table[] = {
        {TypeRooms::empty, "empty", 0, 0, 0},
        {TypeRooms::easy, "easy", 1, 8, 8},
        {TypeRooms::medium, "medium", 9, 13, 20},
        {TypeRooms::hard, "hard", 14, 25, 60},
        // The speed is capped from about room 40 on; later the rooms themselves get harder.
        {TypeRooms::expert, "expert", 22, 31, 110},
        {TypeRooms::master, "master", 28, 37, 180},
        {TypeRooms::elite, "elite", 32, 40, 250},
        {TypeRooms::legend, "legend", 38, 43, INT32_MAX},
    };

    static constexpr const Tier& Of(TypeRooms type) {
        for (const Tier& t : table)
            if (t.type == type) return t;
        return table[0];
    }

    /// The tier that builds room number `numRoom` of a run once the opening rooms are laid.
    static constexpr TypeRooms ForRunRoom(int32_t numRoom) {
        for (const Tier& t : table)
            if (t.type != TypeRooms::empty && numRoom <= t.lastRunRoom) return t.type;
        return TypeRooms::legend;
    }

    /// The tier label a room file must carry: the names of the tiers drawing template `id`,
    /// joined by "-" ("medium-hard"); "" when no tier draws it.
    static std::string Label(int32_t id) {
        std::string label;
        for (const Tier& t : table)
            if (id >= t.firstId && id <= t.lastId) label += (label.empty() ? "" : "-") + std::string(t.name);
        return label;
    }
};
