/*
 * Turns the text of one Tiled room map into a checked Room, or into a list of what is wrong with
 * it. LoadFile runs the stages in order: file name, text, JSON tree, map fields, object layer,
 * then the references between objects. The stages report into one shared Problems collector and
 * carry on where they can, so a single run can name many faults, and one line there is enough to
 * refuse the file. Property names, types and defaults come from RoomSchema, and property values
 * pass through Props before they reach a Room. Loading a folder goes through RoomLibrary, whose
 * workers call LoadFile back for the files they claim.
 */
#include "scenes/RoomLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "core/RoomTiers.h"
#include "platform/TextFile.h"
#include "scenes/RoomJson.h"
#include "scenes/RoomLibrary.h"
#include "scenes/RoomPrefab.h"
#include "scenes/RoomSchema.h"

using json = RoomJson::Value;

namespace {

using PropType = RoomSchema::Type;
using PropSpec = RoomSchema::Property;

// The string of each TypeBonus, in the enum's order (the schema lists which a room may use).
constexpr const char* bonusTypes[] = {"money", "crystal",         "health",         "magnit",     "speed",
                                      "time",  "invulnerability", "reversecontrol", "badcontrol", "random"};

// Game values are 32-bit floats and small ids: anything beyond this is a typing slip (and a
// larger double would not even convert to float).
constexpr double kLargestValue = 1e6;

// The magnitude is compared as a double, so a huge integer is refused here before a later
// get<int>() could narrow it.
bool IsInt(const json& v) {
    return v.is_number_integer() && std::fabs(v.get<double>()) <= kLargestValue;
}

// Integers pass too, since only is_number() is asked. The cap applies to both signs: -1000000
// passes, -1000001 does not.
bool IsNumber(const json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= kLargestValue;
}

/// The checked values of one properties array, by name, with the schema's defaults for the
/// optional ones the file leaves out. `fallback` is for a property the class does not have.
struct Props {
    // Both views point at characters owned elsewhere, so an Entry must not outlive the parsed tree
    // or the schema. What goes into a Room is copied out through S().
    struct Entry {
        std::string_view name;
        double number = 0;      // Float and Int
        bool flag = false;      // Bool
        std::string_view text;  // String (in the file's tree or the schema)
        bool given = false;     // written in the file
    };
    std::vector<Entry> entries;  // a handful: looked up in order
    // Null has two causes: the class has no such property, or a required one was missing or
    // refused by ReadProps. An optional one is found even when the file leaves it out, because its
    // default is entered.
    const Entry* Find(std::string_view n) const {
        for (const Entry& e : entries)
            if (e.name == n) return &e;
        return nullptr;
    }
    // True only when the file wrote the property and its type was accepted; a filled-in default
    // does not count. Range checks that ask this first stay quiet about a property the class lacks
    // or that ReadProps has already reported.
    bool Has(std::string_view n) const {
        const Entry* e = Find(n);
        return e && e->given;
    }
    bool Known(std::string_view n) const { return Find(n) != nullptr; }
    // The fallback is used only when there is no entry at all; a schema default wins over it. The
    // cast cannot overflow for file values, which IsNumber and IsInt hold within kLargestValue.
    float F(std::string_view n, float fallback = 0) const {
        const Entry* e = Find(n);
        return e ? static_cast<float>(e->number) : fallback;
    }
    int I(std::string_view n) const {
        const Entry* e = Find(n);
        return e ? static_cast<int>(e->number) : 0;
    }
    bool B(std::string_view n, bool fallback = false) const {
        const Entry* e = Find(n);
        return e ? e->flag : fallback;
    }
    // Returns an owned copy, which is what lets a Room keep the text after the tree is gone.
    std::string S(std::string_view n, std::string fallback = "") const {
        const Entry* e = Find(n);
        return e ? std::string(e->text) : fallback;
    }
};

/// An optional property's default from the schema, as the file's value would be.
Props::Entry DefaultEntry(const PropSpec& s) {
    // `given` stays false, so Has() still says no while F, I, B and S return the default. The text
    // is a view into the schema's own string, which is why `d` is a reference: a copy would leave
    // the view dangling.
    Props::Entry e;
    e.name = s.name;
    const nlohmann::json& d = s.defaultValue;
    if (d.is_number()) e.number = d.get<double>();
    if (d.is_boolean()) e.flag = d.get<bool>();
    if (d.is_string()) e.text = d.get_ref<const std::string&>();
    return e;
}

// Builds the "a, b, c" list of allowed values for a message; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// An object's members in one small table, read once: its checks look up some thirty names.
class Fields {
public:
    // Keys are kept as views into the parsed tree, so a Fields lives no longer than the RoomJson
    // it was read from.
    explicit Fields(const json& object) {
        entries_.reserve(object.size());
        for (const json& m : object) entries_.push_back({m.key(), m});
    }
    bool contains(std::string_view k) const { return Find(k) != nullptr; }
    // An absent name gives a default json value instead of failing, so a caller that must tell
    // "absent" from "present but wrong" asks contains() first.
    json operator[](std::string_view k) const {
        const json* v = Find(k);
        return v ? *v : json();
    }

private:
    const json* Find(std::string_view k) const {
        // The loop runs to the end on purpose: stopping at the first match would pick the earlier
        // of two equal names.
        const json* found = nullptr;  // the last one of a name written twice, as JSON readers do
        for (const auto& [name, value] : entries_)
            if (name.size() == k.size() && name == k) found = &value;
        return found;
    }
    std::vector<std::pair<std::string_view, json>> entries_;
};

/// Collects the problems of one file, each "FILE: WHERE: WHAT".
struct Problems {
    std::string file;
    std::vector<std::string> lines;
    // A line added here always means failure: ReadObject compares the line count before and after
    // an object, and LoadFile refuses the file unless the list is empty. A mere warning added this
    // way would reject the room.
    void Add(const std::string& where, const std::string& what) {
        lines.push_back(file + ": " + where + ": " + what);
    }
};

// Works in two passes. The first checks what the file wrote against the schema and enters what it
// accepts; the second goes through the schema, reports required properties without an entry and
// fills in defaults for the others. Faults are added to `p` and the reading goes on, so the result
// can lack required entries.
Props ReadProps(Problems& p, const std::string& where, const json& raw, const std::vector<PropSpec>& schema) {
    Props props;
    props.entries.reserve(schema.size());
    if (!raw.is_null() && !raw.is_array()) p.Add(where, "\"properties\" must be an array");
    if (raw.is_array()) {
        int index = 0;
        for (const json& entry : raw) {
            // Counted before the checks, so messages number properties from 1 and refused entries
            // count as well.
            ++index;
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                p.Add(where, "property #" + std::to_string(index) + " is not a {name, type, value} entry");
                continue;
            }
            const std::string_view name = entry["name"].text();
            auto declared =
                std::find_if(schema.begin(), schema.end(), [&](const PropSpec& s) { return name == s.name; });
            if (declared == schema.end()) {
                p.Add(where, "unknown property \"" + std::string(name) + "\"");
                continue;
            }
            // Must come before the new entry is pushed. Without it a second value would sit unseen
            // behind the first, since Find returns the first match.
            if (props.Has(name)) {
                p.Add(where, "property \"" + std::string(name) + "\" is given twice");
                continue;
            }
            const bool typed = entry.contains("type");  // Tiled omits "string"
            const json type = entry["type"];
            // A missing type is treated as "string". So {name, value: 5} for a Float property is
            // refused although 5 is a number, and the message shows the type as "string".
            auto typeIs = [&](std::string_view t) { return typed ? type == t : t == "string"; };
            const json value = entry["value"];  // null when absent
            bool ok = false;
            switch (declared->type) {
                case PropType::Float:
                    // A whole number typed "int" is also good for a Float property; the reverse is
                    // not allowed, so an Int property typed "float" is refused even with the value
                    // 3.
                    ok = (typeIs("float") && IsNumber(value)) || (typeIs("int") && IsInt(value));
                    break;
                case PropType::Int:
                    ok = typeIs("int") && IsInt(value);
                    break;
                case PropType::Bool:
                    ok = typeIs("bool") && value.is_boolean();
                    break;
                case PropType::String:
                    ok = typeIs("string") && value.is_string();
                    break;
            }
            if (!ok) {
                p.Add(where, "property \"" + std::string(name) + "\" must be of type " +
                                 RoomSchema::TypeName(declared->type) + " (found type " +
                                 (typed ? type.dump() : "\"string\"") + ", value " + value.dump() + ")");
                continue;
            }
            // The name is taken from the schema and not from the file. The value is read in all
            // three forms whatever its type; only the one that fits declared->type has a meaning.
            Props::Entry e;
            e.name = declared->name;
            e.number = value.get<double>();
            e.flag = value.get<bool>();
            e.text = value.text();
            e.given = true;
            props.entries.push_back(e);
            // Checked after the entry is pushed, so a value outside the list gets this one line
            // and is not also reported as missing below.
            if (!declared->oneOf.empty() && std::find(declared->oneOf.begin(), declared->oneOf.end(),
                                                      value.text()) == declared->oneOf.end())
                p.Add(where, std::string(name) + " \"" + std::string(value.text()) + "\" is not one of " +
                                 Joined(declared->oneOf));
        }
    }
    // Entries added by this loop have `given` false, so Has() keeps answering for the file alone.
    for (const PropSpec& s : schema) {
        if (props.Has(s.name)) continue;
        if (s.required)
            p.Add(where, std::string("missing required property \"") + s.name + "\"");
        else
            props.entries.push_back(DefaultEntry(s));
    }
    return props;
}

// Takes digits only: a sign, a space or an empty text gives nullopt. Nine digits at most keep stoi
// within int, as 999999999 is below 2147483647.
std::optional<int> ParseId(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// A plain range test, independent of the locale; std::isdigit would also need a cast, since a
// negative char is undefined there.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether `e` is `name(ARG)` with ARG 1 to `maxDigits` digits, and with `fraction` optionally
/// followed by '.' and one or more digits; ARG into `arg`. (Plain scanning: these run for every
/// trigger of every room at every start, where a regular expression costs more to build than
/// all the matching.)
bool MatchCall(const std::string& e, std::string_view name, bool fraction, size_t maxDigits,
               std::string& arg) {
    // The 3 stands for both brackets and at least one digit. "StartMove(7)" has 9 + 3 = 12
    // characters and just passes; "StartMove()" has 11 and fails. The length test comes first
    // because the tests after it index into `e`.
    if (e.size() < name.size() + 3 || e.compare(0, name.size(), name) != 0 || e[name.size()] != '(' ||
        e.back() != ')')
        return false;
    // The text between the brackets: for "StartMove(7)" it starts at 10 and is 12 - 9 - 2 = 1
    // character long, "7".
    const std::string_view inside(e.data() + name.size() + 1, e.size() - name.size() - 2);
    size_t i = 0;
    while (i < inside.size() && IsDigit(inside[i])) ++i;
    // maxDigits limits the digits before a '.', not those after it. A leading '.' stops here too,
    // because no digit was read: ".5" is refused.
    if (i == 0 || i > maxDigits) return false;
    if (fraction && i < inside.size() && inside[i] == '.') {
        const size_t dot = i++;
        while (i < inside.size() && IsDigit(inside[i])) ++i;
        // No digit followed the dot, so "1." is refused while "1.5" goes on.
        if (i == dot + 1) return false;
    }
    // Something is left over after the number, as in "StartMove(7x)" or "StartMove(7))".
    if (i != inside.size()) return false;
    arg.assign(inside);
    return true;
}

}  // namespace

// "room_07.tmj" gives 7; any other shape gives -1. The length test makes the fixed positions valid
// to read. Results run from 0 to 99, so callers compare with roomCount themselves: LoadFile
// reports a number beyond it, and RoomLibrary::Start leaves it out of its table by id.
int RoomLoader::FileNumber(const std::string& name) {
    if (name.size() != 11 || name.compare(0, 5, "room_") != 0 || name.compare(7, 4, ".tmj") != 0 ||
        !IsDigit(name[5]) || !IsDigit(name[6]))
        return -1;
    return (name[5] - '0') * 10 + (name[6] - '0');
}

namespace {

/// "ActivateMoteEnemysMove;StartMove(7)" into actions; false with `bad` = the entry it cannot read.
bool ParseActions(const std::string& text, std::vector<RoomLoader::Action>& out, std::string& bad) {
    using Kind = RoomLoader::Action::Kind;
    // Split first, then read. The piece after the last ';' is kept even when empty, so
    // "StartMove(7);" gives "StartMove(7)" and "", and the empty one is refused as an unknown
    // action.
    std::vector<std::string> entries;
    size_t start = 0;
    while (true) {
        size_t semi = text.find(';', start);
        entries.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    for (const std::string& e : entries) {
        RoomLoader::Action a;
        std::string arg;
        if (e == "ActivateMoteEnemysMove") {
            a.kind = Kind::ActivateMoteEnemysMove;
        } else if (e == "CallInvestigator") {
            a.kind = Kind::CallInvestigator;
        } else if (e == "CallOilDrone") {
            a.kind = Kind::CallOilDrone;
        } else if (MatchCall(e, "ActivateEnemysMoveWithDelay", true, std::string::npos, arg)) {
            a.kind = Kind::ActivateEnemysMoveWithDelay;
            std::from_chars(arg.data(), arg.data() + arg.size(), a.seconds);  // locale-free
        } else if (MatchCall(e, "StartMove", false, 9, arg)) {
            // The limit of 9 digits keeps stoi from overflowing. Whether the id names a suitable
            // object is left to CheckReferences, since that object may come later in the file.
            a.kind = Kind::StartMove;
            a.objectId = std::stoi(arg);
        } else {
            // Actions read before the bad one stay in `out`. The caller reports the failure, and
            // that alone keeps the whole object out of the room.
            bad = e;
            return false;
        }
        out.push_back(a);
    }
    return true;
}

/// Position, size, rotation and bounds in room units from Tiled's pixels (y down, clockwise turns
/// about the top-left corner).
void PlaceObject(RoomLoader::Object& o, double x, double y, double w, double h, double rotation, bool point) {
    constexpr double ppu = RoomLoader::pixelsPerUnit;
    constexpr double halfW = RoomLoader::roomWidth / 2, halfH = RoomLoader::roomHeight / 2;
    // The room's centre is the origin and y is flipped: pixel (0, 0) becomes (-halfW, halfH), the
    // top-left corner.
    auto toWorld = [&](double px, double py) {
        return std::pair<double, double>(px / ppu - halfW, halfH - py / ppu);
    };
    if (point) {
        auto [wx, wy] = toWorld(x, y);
        o.position = {static_cast<float>(wx), static_cast<float>(wy)};
        o.size = {0, 0};
        o.boundsMin = o.boundsMax = o.position;
        return;
    }
    // Sine and cosine are used with y still pointing down, where a positive angle turns clockwise
    // as Tiled means it. The flip to y up happens afterwards, in toWorld.
    double a = rotation * std::numbers::pi / 180.0;
    double c = std::cos(a), s = std::sin(a);
    // The centre is half the size away from the top-left corner, turned with the box. For w = 64,
    // h = 32 and 90 degrees, c is 0 and s is 1, so the centre lies at x - 16, y + 32: the box now
    // hangs to the left of and below its corner.
    double cx = x + (w / 2) * c - (h / 2) * s;
    double cy = y + (w / 2) * s + (h / 2) * c;
    auto [wx, wy] = toWorld(cx, cy);
    o.position = {static_cast<float>(wx), static_cast<float>(wy)};
    o.size = {static_cast<float>(w / ppu), static_cast<float>(h / ppu)};
    o.rotation = static_cast<float>(-rotation);  // the game turns counter-clockwise with y up
    // The bounds are the upright box around all four turned corners. The start values are reversed
    // so that the first corner replaces both ends. The flip in toWorld swaps top and bottom, which
    // is why each corner is tested against both the minimum and the maximum.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (const auto& uv : corners) {
        auto [px, py] = toWorld(x + uv[0] * c - uv[1] * s, y + uv[0] * s + uv[1] * c);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    o.boundsMin = {static_cast<float>(minX), static_cast<float>(minY)};
    o.boundsMax = {static_cast<float>(maxX), static_cast<float>(maxY)};
}

// For the label only: ReadIdentity compares and looks up the class as it was written.
std::string ClassLabel(const std::string& cls) {
    return cls.empty() ? "no class" : cls;
}

/// The object's id (unique in the room) and kind, or false after naming the problem.
bool ReadIdentity(Problems& p, const Fields& raw, size_t index, std::set<int>& seen, int& id,
                  std::string& cls) {
    // Without a usable id there is nothing to name the object by, so it is reported by its place
    // in the layer, counted from 1.
    if (!raw.contains("id") || !IsInt(raw["id"]) || raw["id"].get<long long>() < 1 ||
        raw["id"].get<long long>() > 1000000000) {
        p.Add("object #" + std::to_string(index + 1),
              "\"id\" must be a positive integer (found " +
                  (raw.contains("id") ? raw["id"].dump() : "nothing") + ")");
        return false;
    }
    id = raw["id"].get<int>();
    // The id is taken before the class is checked. A later object with the same id is therefore
    // reported even if this one is dropped for an unknown class.
    if (!seen.insert(id).second) {
        p.Add("object " + std::to_string(id), "id is used by more than one object");
        return false;
    }
    // The object's kind: Tiled 1.8 (Debian 12's package) keeps it under "type", Tiled 1.9 and later
    // under "class" (or "type" again when the project's compatibility version is 1.8). An empty
    // string is Tiled's way of saying "none".
    std::string typeKind;
    if (raw.contains("class") && raw["class"].is_string()) cls = raw["class"].get<std::string>();
    if (raw.contains("type") && raw["type"].is_string()) typeKind = raw["type"].get<std::string>();
    // Both keys may be present if they agree or if one is empty. Once this check has passed, `cls`
    // wins and the other key fills in only when it is empty.
    if (!cls.empty() && !typeKind.empty() && cls != typeKind) {
        p.Add("object " + std::to_string(id) + " (" + cls + ")",
              "\"class\" is \"" + cls + "\" but \"type\" is \"" + typeKind +
                  "\": the two name the same kind; keep one");
        return false;
    }
    if (cls.empty()) cls = typeKind;
    // Returning true promises a class the schema has; ReadObject relies on that when it uses
    // Find's result without a null check.
    if (!RoomSchema::Get().Find(cls)) {
        p.Add("object " + std::to_string(id) + " (" + ClassLabel(cls) + ")",
              "unknown class \"" + cls + "\"; use one of " + RoomSchema::Get().ClassNames());
        return false;
    }
    return true;
}

/// The shape and placement: a rectangle (or a point pickup), turned only if an obstacle or laser.
void ReadShape(Problems& p, const std::string& where, const Fields& raw, RoomLoader::Object& o) {
    const std::string& cls = o.cls;
    // The presence of the key is enough to refuse the object, whatever its value.
    for (const char* shape : {"ellipse", "polygon", "polyline", "text", "gid", "template"})
        if (raw.contains(shape))
            p.Add(where, std::string("\"") + shape + "\" objects are not supported: use a rectangle" +
                             (cls == "Bonus" ? " or a point" : ""));
    // A missing "visible" counts as shown; a value other than true is refused.
    if (raw.contains("visible") && raw["visible"] != true)
        p.Add(where, "hidden objects are not allowed: show it or delete it");
    if (raw.contains("name") && !raw["name"].is_string()) p.Add(where, "\"name\" must be a string");

    double geo[5] = {0, 0, 0, 0, 0};
    const char* geoKeys[5] = {"x", "y", "width", "height", "rotation"};
    bool geoOk = true;
    // Only x and y must be written (k below 2). The other three stay 0 when absent, which means no
    // rotation, and a rectangle without a width is caught below by the "above 0" check.
    for (int k = 0; k < 5; ++k) {
        if (!raw.contains(geoKeys[k])) {
            if (k < 2) {
                p.Add(where, std::string("missing field \"") + geoKeys[k] + "\"");
                geoOk = false;
            }
            continue;
        }
        if (!IsNumber(raw[geoKeys[k]])) {
            p.Add(where, std::string("\"") + geoKeys[k] + "\" must be a number (found " +
                             raw[geoKeys[k]].dump() + ")");
            geoOk = false;
            continue;
        }
        geo[k] = raw[geoKeys[k]].get<double>();
    }
    bool point = false;
    if (raw.contains("point")) {
        if (!raw["point"].is_boolean()) {
            p.Add(where, "\"point\" must be true or false");
            geoOk = false;
        } else {
            point = raw["point"].get<bool>();
        }
    }
    // Skipped after a faulty number, because the zeros left in `geo` would bring misleading
    // follow-up messages.
    if (geoOk) {
        if (point && cls != "Bonus") {
            p.Add(where, "only Bonus objects may be points");
        } else if (!point && (geo[2] <= 0 || geo[3] <= 0)) {
            p.Add(where, "width and height must be above 0");
        }
        if (geo[4] != 0 && cls != "Obstacle" && cls != "Laser")
            p.Add(where, "only Obstacle and Laser may be rotated");
    }
    o.name = raw.contains("name") && raw["name"].is_string() ? raw["name"].get<std::string>() : "";
    if (geoOk) PlaceObject(o, geo[0], geo[1], geo[2], geo[3], geo[4], point);
    // Has to follow PlaceObject, which sets a point's size to 0.
    if (point) o.size = {0.8f, 0.8f};  // a point pickup takes the pickups' usual size
}

/// A mover's or an edge drone's flight.
void ReadFlight(Problems& p, const std::string& where, const Props& props, RoomLoader::Object& o) {
    // Taken as written, without scaling to length 1.
    o.direction = {props.F("dirX"), props.F("dirY"), 0};
    o.speed = props.F("speed");
    o.isActivate = props.B("isActivate");
    // Asks Has() for both, so a direction that was left out is not called a zero one; that would
    // be a second line for the same fault.
    if (props.Has("dirX") && props.Has("dirY") && o.direction.x == 0 && o.direction.y == 0)
        p.Add(where, "dirX and dirY are both 0: it would never move");
    if (o.speed <= 0) p.Add(where, "speed must be above 0");
    o.maxLifeTime = props.F("maxLifeTime");
    if (o.cls == "Mover") {
        o.isWave = props.B("isWave");
        o.timeWave = props.F("timeWave");
        o.delayTimeWave = props.F("delayTimeWave");
        o.sprite = props.S("sprite");
        // A sprite left out already holds the schema's default here, so in practice this catches a
        // sprite written as "".
        if (o.sprite.empty())
            p.Add(where, "sprite must not be empty (leave it out for the default \"mine\")");
        if (o.timeWave <= 0) p.Add(where, "timeWave must be above 0");
        if (o.delayTimeWave < 0) p.Add(where, "delayTimeWave must not be negative");
    } else {
        o.timeAttack = props.F("timeAttack");
        if (o.timeAttack < 0) p.Add(where, "timeAttack must not be negative");
    }
    if (o.maxLifeTime <= 0) p.Add(where, "maxLifeTime must be above 0");
}

/// A trigger's actions and the movers its Activate... actions wake.
void ReadTrigger(Problems& p, const std::string& where, const Props& props, RoomLoader::Object& o) {
    if (props.Has("actions")) {
        std::string bad;
        std::string text = props.S("actions");
        // Tested apart from ParseActions, which would see one empty entry and report an unknown
        // action with no name.
        if (text.empty())
            p.Add(where, "actions is empty: the trigger would do nothing");
        else if (!ParseActions(text, o.actions, bad))
            p.Add(where, "unknown action \"" + bad +
                             "\"; use ActivateMoteEnemysMove, ActivateEnemysMoveWithDelay(SECONDS), "
                             "CallInvestigator, CallOilDrone or StartMove(OBJECTID)");
    }
    std::string movers = props.S("movers");
    if (movers.empty()) return;
    std::stringstream ss(movers);
    std::string item;
    // getline yields no item after a final comma, so "1,2," would read as 1 and 2 without
    // complaint; hence this test. A comma at the front or a double one does give an empty item,
    // which ParseId refuses, and so does the space in "1, 2".
    bool ok = movers.back() != ',';
    while (ok && std::getline(ss, item, ',')) {
        auto mid = ParseId(item);
        if (!mid)
            ok = false;
        else
            o.movers.push_back(*mid);
    }
    if (!ok) p.Add(where, "movers \"" + movers + "\" must be object ids separated by commas, e.g. 1,2,3");
}

/// The class's values from its checked properties, with the checks on their ranges.
void ReadValues(Problems& p, const std::string& where, const Props& props, RoomLoader::Object& o) {
    const std::string& cls = o.cls;
    o.damage = props.F("damage");
    // A class without damage reads 0 here, so the check applies only where the file wrote a value.
    if (props.Has("damage") && o.damage <= 0) p.Add(where, "damage must be above 0");
    o.isRegularSpawn = props.B("isRegularSpawn", true);  // classes without it always spawn
    if (cls == "Obstacle") {
        o.sprite = props.S("sprite");
    } else if (cls == "Laser") {
        // The fallback counts only if there is no entry for timeMax; otherwise the file's value or
        // the schema's default is used.
        o.timeMax = props.F("timeMax", 1);
        o.isActive = props.B("isActive");
        if (props.Has("timeMax") && o.timeMax <= 0) p.Add(where, "timeMax must be above 0");
    } else if (cls == "Bonus") {
        std::string type = props.S("type", "money");
        // The position in bonusTypes is the enum value: "health" is found at 2 and becomes
        // TypeBonus 2. Reordering the table or the enum alone would silently turn one pickup into
        // another.
        auto it = std::find_if(std::begin(bonusTypes), std::end(bonusTypes),
                               [&](const char* t) { return type == t; });
        // An unmatched string is not reported here and leaves o.type at its initial value; the
        // list of allowed values is checked in ReadProps.
        if (it != std::end(bonusTypes)) o.type = static_cast<TypeBonus>(it - std::begin(bonusTypes));
    } else if (cls == "Mover" || cls == "EdgeDrone") {
        ReadFlight(p, where, props, o);
    } else if (cls == "Trigger") {
        ReadTrigger(p, where, props, o);
    }
}

// Reads one object and adds it to the room only if it brought no problem. A fault in its shape
// does not stop the properties from being checked, so both kinds are reported together.
void ReadObject(Problems& p, const json& object, size_t index, std::set<int>& seen, RoomLoader::Room& room) {
    if (!object.is_object()) {
        p.Add("object #" + std::to_string(index + 1), "is not a JSON object");
        return;
    }
    const Fields raw(object);
    RoomLoader::Object o;
    if (!ReadIdentity(p, raw, index, seen, o.id, o.cls)) return;
    std::string where = "object " + std::to_string(o.id) + " (" + o.cls + ")";
    // Faults of earlier objects are in the same list, so only growth from this point on counts
    // against this object.
    size_t before = p.lines.size();
    ReadShape(p, where, raw, o);
    Props props = ReadProps(p, where, raw["properties"], RoomSchema::Get().Find(o.cls)->properties);
    ReadValues(p, where, props, o);
    // A dropped object is also missing from CheckReferences: a trigger that names it gets a "not
    // in this room" line of its own.
    if (p.lines.size() == before) room.objects.push_back(std::move(o));
}

// Runs after the whole layer is read, so a trigger may name objects that stand before or after it
// in the file. Triggers that were dropped are not looked at.
void CheckReferences(Problems& p, const RoomLoader::Room& room) {
    // Holds pointers into room.objects, which must not grow or shrink while this map is in use.
    // Ids cannot collide, since ReadIdentity refuses repeated ones.
    std::map<int, const RoomLoader::Object*> byId;
    for (const auto& o : room.objects) byId[o.id] = &o;
    for (const auto& o : room.objects) {
        if (o.cls != "Trigger") continue;
        std::string where = "object " + std::to_string(o.id) + " (Trigger)";
        for (int id : o.movers) {
            auto it = byId.find(id);
            if (it == byId.end())
                p.Add(where, "movers names object " + std::to_string(id) + ", which is not in this room");
            else if (it->second->cls != "Mover")
                p.Add(where, "movers names object " + std::to_string(id) + ", which is a " + it->second->cls +
                                 "; it must be a Mover");
        }
        for (const auto& a : o.actions) {
            // Of the actions, only StartMove carries an object id. It may name a Mover or an
            // EdgeDrone, while the movers list above takes Movers alone.
            if (a.kind != RoomLoader::Action::Kind::StartMove) continue;
            std::string entry = "StartMove(" + std::to_string(a.objectId) + ")";
            auto it = byId.find(a.objectId);
            if (it == byId.end())
                p.Add(where,
                      entry + " names object " + std::to_string(a.objectId) + ", which is not in this room");
            else if (it->second->cls != "Mover" && it->second->cls != "EdgeDrone")
                p.Add(where, entry + " names object " + std::to_string(a.objectId) + ", which is a " +
                                 it->second->cls + "; it must be a Mover or EdgeDrone");
        }
    }
}

/// The map's fields (size and scale) and its properties: the id, matching the file name, and the tier.
void ReadMap(Problems& p, const json& data, int fileId, RoomLoader::Room& room) {
    // The room's size and scale: everything below assumes 28 × 10 tiles of 32 px.
    auto expect = [&](const char* key, bool matches, const char* want) {
        // `matches` is worked out before the call, even for an absent key; contains() then decides
        // between the found value and "nothing" in the message.
        if (!data.contains(key) || !matches)
            p.Add("map", std::string("\"") + key + "\" must be " + want + " (found " +
                             (data.contains(key) ? data[key].dump() : "nothing") + ")");
    };
    expect("orientation", data["orientation"] == "orthogonal", "\"orthogonal\"");
    expect("infinite", data["infinite"] == false, "false");
    expect("tilewidth", data["tilewidth"] == 32, "32");
    expect("tileheight", data["tileheight"] == 32, "32");
    expect("width", data["width"] == 28, "28");
    expect("height", data["height"] == 10, "10");

    const std::vector<PropSpec>& mapSchema = RoomSchema::Get().mapProperties;
    Props props = ReadProps(p, "map", data["properties"], mapSchema);
    if (props.Has("id")) {
        room.id = props.I("id");
        // With a file name that gave no number there is nothing to compare, and LoadFile has
        // already reported the name.
        if (fileId >= 0 && room.id != fileId)
            p.Add("map", "property \"id\" is " + std::to_string(room.id) + " but the file name says " +
                             std::to_string(fileId));
    } else {
        // Falls back to the number in the file name, which can be -1 or beyond the last room; the
        // range test on the tier below allows for that.
        room.id = fileId;
    }
    room.tier = props.S("tier", "");
    // The id is checked to be in range before RoomTiers::Label is asked about it. An id out of
    // range therefore gets no tier message.
    if (props.Has("tier") && room.id >= 0 && room.id < RoomLoader::roomCount &&
        room.tier != RoomTiers::Label(room.id))
        p.Add("map", "property \"tier\" is \"" + room.tier + "\"; room " + std::to_string(room.id) +
                         " is \"" + RoomTiers::Label(room.id) + "\"");
}

/// The one object layer and its objects, then the ids that triggers name.
void ReadLayer(Problems& p, const json& data, RoomLoader::Room& room) {
    // Stays without an array when the layer is faulty, so the is_array() test below skips reading
    // objects and only the layer's fault is reported.
    json objects;
    if (!data.contains("layers") || !data["layers"].is_array() || data["layers"].size() != 1 ||
        !data["layers"][0].is_object()) {
        p.Add("map", "\"layers\" must hold exactly one object layer named \"objects\"");
    } else {
        const json& layer = data["layers"][0];
        // value() would throw on a non-string: compare the JSON values instead.
        if (!layer.contains("type") || layer["type"] != "objectgroup" || !layer.contains("name") ||
            layer["name"] != "objects")
            p.Add("layer", "the only layer must be an \"objectgroup\" named \"objects\"");
        else if (!layer.contains("objects") || !layer["objects"].is_array())
            p.Add("layer", "\"objects\" must be an array");
        else
            objects = layer["objects"];
    }
    if (objects.is_array()) {
        // One set for the whole layer, as ids must be unique across the room.
        std::set<int> seen;
        room.objects.reserve(objects.size());
        size_t i = 0;
        for (const json& object : objects) ReadObject(p, object, i++, seen, room);
        CheckReferences(p, room);
    }
}

}  // namespace

// Returns true only if no problem was found. On failure `room` may be partly filled and must not
// be used; `error` is written only then. RoomLibrary's workers run this at the same time for
// different files, so it must keep its working state in locals and its two outputs.
bool RoomLoader::LoadFile(const std::string& path, Room& room, std::string& error) {
    room = Room{};
    Problems p;
    p.file = std::filesystem::path(path).filename().string();
    room.file = p.file;

    int fileId = RoomLoader::FileNumber(p.file);
    // A bad name or number does not end the reading, so the faults inside the file are listed in
    // the same run.
    if (fileId < 0) {
        p.Add("file", "room files are named room_NN.tmj with NN from 00 to " + std::to_string(roomCount - 1));
    } else {
        if (fileId >= roomCount)
            p.Add("file",
                  "room id " + std::to_string(fileId) + " is outside 0.." + std::to_string(roomCount - 1));
    }

    std::string text, why;
    if (!TextFile::Read(path, text, &why)) {
        // Counts on the reason beginning with the path and two more characters. If that wording
        // changes, this cut must change too: substr throws when the start lies past the end of the
        // text.
        p.Add("file", why.substr(path.size() + 2));  // the reason, without the path
        error = JoinLines(p.lines);
        return false;
    }
    // Has to outlive `data` and the views taken from it by Fields and Props. It is a local, so
    // what the Room keeps must be copied out before the return.
    RoomJson tree;
    if (!tree.Parse(std::move(text), &why)) {
        p.Add("file", why);
        error = JoinLines(p.lines);
        return false;
    }
    const json data = tree.Root();
    if (!data.is_object()) {
        p.Add("map", "the file must hold one JSON object");
        error = JoinLines(p.lines);
        return false;
    }

    ReadMap(p, data, fileId, room);
    ReadLayer(p, data, room);

    if (!p.lines.empty()) {
        error = JoinLines(p.lines);
        return false;
    }
    return true;
}

// The library is a temporary: it lasts until WaitAll has copied the rooms out, and its destructor
// joins the worker before the caller goes on. `rooms` comes back ordered by id, or empty on
// failure.
bool RoomLoader::LoadFolder(const std::string& folder, std::vector<Room>& rooms, std::string& error) {
    return RoomLibrary::Start(folder)->WaitAll(&rooms, &error);
}

// Copies the room into shared ownership, so the prefab does not depend on the caller's Room. The
// flag that RoomLibrary::Prefabs uses to choose between waiting and not waiting is ignored, as
// this room is already loaded.
Prefab RoomLoader::MakePrefab(const Room& room) {
    auto shared = std::make_shared<const Room>(room);
    char name[16];
    std::snprintf(name, sizeof name, "room_%02d", room.id);
    return RoomPrefab::Make(name, [shared](bool) { return shared; });
}

// All or nothing: `rooms` is emptied first, so one broken or missing file leaves no prefabs at
// all, only the problems in `error`.
bool RoomLoader::LoadRooms(const std::string& folder, std::vector<Prefab>& rooms, std::string& error) {
    std::vector<Room> loaded;
    rooms.clear();
    if (!LoadFolder(folder, loaded, error)) return false;
    for (const auto& r : loaded) rooms.push_back(MakePrefab(r));
    return true;
}

// Puts the breaks between lines, with none at the end. No lines give an empty string, which
// RoomLibrary::WaitAll takes to mean that nothing is wrong.
std::string RoomLoader::JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += "\n";
        out += l;
    }
    return out;
}
