#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// The room format: the map properties, the object classes with their properties (type, required
/// or default, allowed values) and the tiers. One file, assets/rooms/schema.json, compiled into
/// the game and read by tools/check_rooms.py, so the loader and the checker cannot disagree; the
/// checker also holds the Tiled project's classes to it.
class RoomSchema {
public:
    enum class Type { Float, Int, Bool, String };

    struct Property {
        std::string name;
        Type type = Type::String;
        bool required = false;
        nlohmann::json defaultValue;     // what an absent optional property reads as
        std::vector<std::string> oneOf;  // the allowed strings; empty: any
    };
    struct Class {
        std::string name;
        std::vector<Property> properties;
    };
    struct Tier {
        std::string name;
        int firstId = 0;
        int lastId = 0;
    };

    std::vector<Property> mapProperties;
    std::vector<Class> classes;  // in the schema's order
    std::vector<Tier> tiers;

    /// The compiled-in schema.
    static const RoomSchema& Get();
    /// Reads a schema; false with `error` naming the entry it cannot read.
    static bool Parse(const std::string& text, RoomSchema& out, std::string& error);

    /// The class named `name`, or null.
    const Class* Find(const std::string& name) const;
    /// "Obstacle, Laser, ..." for messages.
    std::string ClassNames() const;
    static const char* TypeName(Type type);
};
