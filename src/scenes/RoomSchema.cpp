/*
 * Turns the schema's JSON text into tables of properties, classes and tiers that are looked up by
 * name. Get parses the compiled-in text once and keeps the result for the rest of the process.
 * Parse does the work through ReadProperties, which serves both the map properties and each class.
 * A failure travels up as false with an error text, and only Get treats it as fatal.
 */
#include "scenes/RoomSchema.h"

#include <cstdlib>

#include "platform/Log.h"
#include "scenes/RoomSchemaText.h"  // generated from assets/rooms/schema.json

using nlohmann::ordered_json;

namespace {

// A value that is not a JSON string equals none of the names, so a number or null also ends in
// false, with `type` left as it was.
bool ReadType(const ordered_json& v, RoomSchema::Type& type) {
    static const std::pair<const char*, RoomSchema::Type> names[] = {{"float", RoomSchema::Type::Float},
                                                                     {"int", RoomSchema::Type::Int},
                                                                     {"bool", RoomSchema::Type::Bool},
                                                                     {"string", RoomSchema::Type::String}};
    for (const auto& [name, t] : names)
        if (v == name) {
            type = t;
            return true;
        }
    return false;
}

// Appends to `out` as it goes, so after a false return the properties before the bad entry are
// still there.
bool ReadProperties(const ordered_json& raw, const std::string& where, std::vector<RoomSchema::Property>& out,
                    std::string& error) {
    if (!raw.is_object()) {
        error = where + " must be an object of properties";
        return false;
    }
    for (const auto& [name, entry] : raw.items()) {
        RoomSchema::Property p;
        p.name = name;
        if (!entry.is_object() || !entry.contains("type") || !ReadType(entry["type"], p.type)) {
            error = where + "." + name + ": \"type\" must be float, int, bool or string";
            return false;
        }
        // A "required" that is not a boolean makes value() throw; the catch in Parse turns that
        // into an error text.
        p.required = entry.value("required", false);
        if (!p.required && !entry.contains("default")) {
            error = where + "." + name + ": an optional property needs a \"default\"";
            return false;
        }
        // ordered_json and json are different types, so the default crosses over as text: 1.5 is
        // dumped as "1.5" and parsed back.
        if (entry.contains("default")) p.defaultValue = nlohmann::json::parse(entry["default"].dump());
        if (entry.contains("oneOf"))
            for (const auto& v : entry["oneOf"]) p.oneOf.push_back(v.get<std::string>());
        out.push_back(std::move(p));
    }
    return true;
}

}  // namespace

bool RoomSchema::Parse(const std::string& text, RoomSchema& out, std::string& error) {
    out = RoomSchema{};
    // With exceptions switched off, bad syntax gives a discarded value instead of a throw, which
    // matters because this call stands outside the try block.
    ordered_json data = ordered_json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        error = "not a JSON object";
        return false;
    }
    try {
        // A missing "mapProperties" arrives as null and is refused, so the key must be there even
        // if it is only {}.
        if (!ReadProperties(data.value("mapProperties", ordered_json()), "mapProperties", out.mapProperties,
                            error))
            return false;
        const ordered_json& classes = data.at("classes");
        // ordered_json iterates in the order of the text, which is what keeps `classes` in the
        // schema's order; plain json would sort the names.
        for (const auto& [name, props] : classes.items()) {
            Class c;
            c.name = name;
            if (!ReadProperties(props, "classes." + name, c.properties, error)) return false;
            out.classes.push_back(std::move(c));
        }
        for (const auto& t : data.at("tiers"))
            out.tiers.push_back(
                {t.at("name").get<std::string>(), t.at("firstId").get<int>(), t.at("lastId").get<int>()});
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

const RoomSchema& RoomSchema::Get() {
    // A local static is initialised on the first call, and threads that arrive meanwhile wait for
    // it, so the text is parsed once.
    static const RoomSchema schema = [] {
        RoomSchema s;
        std::string error;
        if (!Parse(kRoomSchemaText, s, error)) {
            // Compiled in: a broken schema is a broken build, which the room tests report first.
            Log::Error("ROOMS: assets/rooms/schema.json: " + error);
            std::abort();
        }
        return s;
    }();
    return schema;
}

// The pointer leads into `classes` and holds only while that vector is neither changed nor
// destroyed.
const RoomSchema::Class* RoomSchema::Find(const std::string& name) const {
    for (const Class& c : classes)
        if (c.name == name) return &c;
    return nullptr;
}

std::string RoomSchema::ClassNames() const {
    std::string names;
    for (const Class& c : classes) names += (names.empty() ? "" : ", ") + c.name;
    return names;
}

const char* RoomSchema::TypeName(Type type) {
    switch (type) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::String:
            return "string";
    }
    return "?";
}
