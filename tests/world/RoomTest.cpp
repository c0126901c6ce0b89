/*
 * Follows the room files from Tiled JSON to live scene objects. RoomLoader reads a map into a Room
 * of plain definitions, or a whole folder into prefabs indexed by room id; the tests compare the
 * definitions with geometry worked out by hand, and the instantiated prefabs with the definitions.
 * A test that alters a map works on a RoomCopy: it reads the JSON, edits it through Object and
 * Prop, writes it back and only then loads, so the repository's rooms stay untouched. The last two
 * tests load no room and hold RoomTiers to the schema and to the room numbers of a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RoomTiers.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/RoomLoader.h"
#include "scenes/RoomSchema.h"
#include "tests/core/TempDir.h"
#include "tests/world/HazardFixture.h"
#include "world/Enemy.h"
#include "world/Laser.h"
#include "world/Moving.h"
#include "world/ObjectActivator.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string roomsDir = std::string(NIGHTPAW_SOURCE_DIR) + "/assets/rooms";

/// The widest free stretch of the band (−5, 3) at x, left by obstacles and lasers (both phases,
/// whatever their isRegularSpawn), each counted by the axis-aligned box around it.
double WidestGap(const RoomLoader::Room& room, double x) {
    // A box whose edge lies on x counts as covering it: eps absorbs the rounding of the sampled x
    // and errs towards a narrower gap.
    constexpr double lo = -5, hi = 3, eps = 1e-6;
    std::vector<std::pair<double, double>> spans;
    for (const auto& o : room.objects) {
        if (o.cls != "Obstacle" && o.cls != "Laser") continue;
        if (x < o.boundsMin.x - eps || x > o.boundsMax.x + eps) continue;
        // Each box is cut to the band, and one wholly outside ends up with b below a and is
        // dropped: a box from 4 to 6 gives a = 4, b = 3.
        double a = std::max<double>(o.boundsMin.y, lo), b = std::min<double>(o.boundsMax.y, hi);
        if (b > a) spans.emplace_back(a, b);
    }
    std::sort(spans.begin(), spans.end());
    // Sweeps upwards with y as the top of everything covered so far, which needs the spans sorted
    // by their lower end. With (−5, −3), (−4, −1) and (1, 3), y goes −5, −3, −1, 3 and the widest
    // gap is 1 − (−1) = 2.
    double best = 0, y = lo;
    for (auto [a, b] : spans) {
        best = std::max(best, a - y);
        // A span may end below an earlier, taller one, so y must not move back down; otherwise
        // covered space would count as free.
        y = std::max(y, b);
    }
    // The stretch above the last span counts too; with no spans at all this is the whole band, 8
    // units.
    return std::max(best, hi - y);
}

/// A scratch copy of the room folder, removed at the end of the test.
struct RoomCopy {
    // Must stay declared before dir, whose initialiser asks it for the path.
    TempDir temp;  // a folder of its own: tests of several builds may run at once
    fs::path dir = fs::path(temp.path()) / "rooms";
    // The target does not exist yet, so fs::copy creates it and puts the files straight inside.
    RoomCopy() { fs::copy(roomsDir, dir); }
    json Read(const std::string& file) const {
        std::ifstream in(dir / file);
        return json::parse(in);
    }
    // The temporary stream is closed when the statement ends, so the file is complete before a
    // test goes on to load it.
    void Write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(1); }
    // Returns a reference into the map, so edits land in the JSON that Write saves. It stays valid
    // only while the map lives and its objects array is neither grown nor shrunk. A wrong id
    // throws, which fails the test instead of leaving the room unedited.
    json& Object(json& map, int id) const {
        for (json& o : map["layers"][0]["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("no object " + std::to_string(id));
    }
};

// Gives the whole property entry and not just its value, so a test can replace name, type and
// value together or set ["value"] alone.
json& Prop(json& object, const std::string& name) {
    for (json& p : object["properties"])
        if (p["name"] == name) return p;
    throw std::runtime_error("no property " + name);
}

}  // namespace

TEST(RoomFiles, EveryRoomLoadsAndLeavesAPassableGapAtEveryX) {
    std::vector<RoomLoader::Room> rooms;
    std::string error;
    ASSERT_TRUE(RoomLoader::LoadFolder(roomsDir, rooms, error)) << error;
    // The loop below checks only the rooms it is given, so a short list has to stop the test here.
    ASSERT_EQ(rooms.size(), static_cast<size_t>(RoomLoader::roomCount));
    for (size_t id = 0; id < rooms.size(); ++id) {
        const auto& room = rooms[id];
        // LoadRooms' prefabs are picked by index elsewhere in these tests, which works only if a
        // room's id is its place in the list.
        EXPECT_EQ(room.id, static_cast<int>(id));
        if (id == 0)
            EXPECT_TRUE(room.objects.empty());
        else
            EXPECT_FALSE(room.objects.empty()) << room.file;
        // 281 samples cover x from −14 to 14 in steps of 0.1. Each x is computed from i, so
        // rounding errors do not add up along the room.
        for (int i = 0; i <= 280; ++i) {
            double x = -14 + 0.1 * i;
            // Measured at one x at a time: this promises a 1.4 unit opening in every sampled
            // column, not that neighbouring openings line up.
            EXPECT_GE(WidestGap(room, x), 1.4 - 1e-6) << room.file << " at x " << x;
        }
    }
}

TEST(RoomFiles, GeometryFollowsTiledsPixelsAndTurns) {
    RoomCopy copy;
    json map = copy.Read("room_10.tmj");
    json& crate = copy.Object(map, 4);
    // The scale is 32 pixels to a unit, so 448 and 160 are 14 units right and 5 units down from
    // the map's corner, which is (0, 0) in room units.
    crate["x"] = 448;  // top-left at the room's centre
    crate["y"] = 160;
    crate["width"] = 64;
    crate["height"] = 32;
    crate["rotation"] = 90;  // clockwise on screen about the top-left corner
    copy.Write("room_10.tmj", map);
    RoomLoader::Room room;
    std::string error;
    ASSERT_TRUE(RoomLoader::LoadFile((copy.dir / "room_10.tmj").string(), room, error)) << error;
    auto it = std::find_if(room.objects.begin(), room.objects.end(), [](auto& o) { return o.id == 4; });
    ASSERT_NE(it, room.objects.end());
    // Turned 90° clockwise the 2×1 box hangs down-left of its corner: centre (−0.5, −1) in room units.
    EXPECT_NEAR(it->position.x, -0.5f, 1e-5f);
    // Unturned, the centre is 32 pixels right and 16 down from the corner. A clockwise quarter
    // turn makes that 16 left and 32 down, and dividing by 32 with y pointing up gives (−0.5, −1).
    EXPECT_NEAR(it->position.y, -1.0f, 1e-5f);
    // The sign flips because Tiled turns clockwise for positive angles, while room units, with y
    // up, turn counter-clockwise.
    EXPECT_FLOAT_EQ(it->rotation, -90);
    // The bounds are those of the turned box, 1 wide and 2 high; WidestGap relies on this for
    // rotated obstacles.
    EXPECT_NEAR(it->boundsMin.x, -1, 1e-5f);
    EXPECT_NEAR(it->boundsMax.x, 0, 1e-5f);
    EXPECT_NEAR(it->boundsMin.y, -2, 1e-5f);
    EXPECT_NEAR(it->boundsMax.y, 0, 1e-5f);
}

// All the variants go into one map and one load, so a failure has to be traced through the object
// named in the error. The references taken from the map stay valid because no object is added or
// removed.
TEST(RoomFiles, TiledVariantsAreAccepted) {
    RoomCopy copy;
    json map = copy.Read("room_10.tmj");
    json& mine = copy.Object(map, 1);
    // Only a whole number may be typed int for a float property; the fraction typed int among the
    // broken rooms below is refused.
    Prop(mine, "dirX") = json{{"name", "dirX"}, {"type", "int"}, {"value", -3}};  // a float written as int
    json& crate = copy.Object(map, 4);
    crate["class"] = crate["type"];  // Tiled 1.9+ writes the kind as "class"
    crate.erase("type");
    crate["dummyKey"] = 7;  // extra keys of newer Tiled versions are ignored
    json& vent = copy.Object(map, 5);
    vent.erase("properties");  // an object with no properties at all...
    vent["type"] = "Oil";      // ...is fine for a class that needs none
    json& mover = copy.Object(map, 2);
    mover["class"] = mover["type"];  // both keys naming the same kind
    copy.Write("room_10.tmj", map);
    RoomLoader::Room room;
    std::string error;
    EXPECT_TRUE(RoomLoader::LoadFile((copy.dir / "room_10.tmj").string(), room, error)) << error;
}

TEST(RoomFiles, BrokenRoomIsRejectedNamingTheFileAndTheObject) {
    // Each row breaks the room in one way and lists pieces of text that must all appear in the
    // error: first the place, as file and object, map or just the file, then the detail. When the
    // two kind keys differ, the object is labelled with its "class", here Laser.
    const struct {
        const char* what;
        std::function<void(RoomCopy&, json&)> breakIt;
        std::vector<std::string> mentions;
    } cases[] = {
        {"unknown class",
         [](RoomCopy& c, json& m) { c.Object(m, 4)["type"] = "Crate"; },
         {"room_10.tmj: object 4 (Crate)", "unknown class"}},
        {"kind under both keys, differing",
         [](RoomCopy& c, json& m) { c.Object(m, 4)["class"] = "Laser"; },
         {"room_10.tmj: object 4 (Laser)", "\"class\" is \"Laser\" but \"type\" is \"Obstacle\""}},
        {"unknown property",
         [](RoomCopy& c, json& m) {
             // The three pairs become one JSON object, a complete property entry whose type and
             // value are in order, so its name is the only thing to refuse.
             c.Object(m, 5)["properties"].push_back({{"name", "dmg"}, {"type", "float"}, {"value", 1}});
         },
         {"room_10.tmj: object 5 (Obstacle)", "unknown property \"dmg\""}},
        {"missing property",
         [](RoomCopy& c, json& m) {
             auto& props = c.Object(m, 1)["properties"];
             props.erase(
                 std::remove_if(props.begin(), props.end(), [](json& p) { return p["name"] == "damage"; }),
                 props.end());
         },
         {"room_10.tmj: object 1 (Mover)", "missing required property \"damage\""}},
        {"wrong type",
         [](RoomCopy& c, json& m) {
             // The value is a string as well, so type and value agree with each other and the
             // entry is wrong only for a property that must be a float.
             Prop(c.Object(m, 4), "damage") = {{"name", "damage"}, {"type", "string"}, {"value", "15"}};
         },
         {"room_10.tmj: object 4 (Obstacle)", "\"damage\" must be of type float"}},
        {"fraction typed int",
         [](RoomCopy& c, json& m) {
             Prop(c.Object(m, 1), "dirY") = {{"name", "dirY"}, {"type", "int"}, {"value", 1.5}};
         },
         {"room_10.tmj: object 1 (Mover)", "\"dirY\""}},
        {"value too large for a float",
         [](RoomCopy& c, json& m) { Prop(c.Object(m, 4), "damage")["value"] = 1e300; },
         {"room_10.tmj: object 4 (Obstacle)", "\"damage\""}},
        {"dangling mover id",
         [](RoomCopy& c, json& m) { Prop(c.Object(m, 3), "movers")["value"] = "1,2,99"; },
         {"room_10.tmj: object 3 (Trigger)", "99"}},
        {"mover id of a crate",
         [](RoomCopy& c, json& m) { Prop(c.Object(m, 3), "movers")["value"] = "1,4"; },
         {"room_10.tmj: object 3 (Trigger)", "object 4"}},
        {"unknown action",
         [](RoomCopy& c, json& m) { Prop(c.Object(m, 3), "actions")["value"] = "WakeAll"; },
         {"room_10.tmj: object 3 (Trigger)", "WakeAll"}},
        {"object id of ten digits",
         [](RoomCopy& c, json& m) { Prop(c.Object(m, 3), "actions")["value"] = "StartMove(1234567890)"; },
         {"room_10.tmj: object 3 (Trigger)", "StartMove(1234567890)"}},
        {"delay with a dot and no decimals",
         [](RoomCopy& c, json& m) {
             // The first action is well formed, so the error has to single out the second from the
             // list.
             Prop(c.Object(m, 3), "actions")["value"] = "StartMove(1);ActivateEnemysMoveWithDelay(2.)";
         },
         {"room_10.tmj: object 3 (Trigger)", "ActivateEnemysMoveWithDelay(2.)"}},
        {"a room file named outside the rooms",
         [](RoomCopy& c, json&) { fs::rename(c.dir / "room_10.tmj", c.dir / "room_1.tmj"); },
         {"room_10.tmj", "missing"}},
        {"id against the file name",
         [](RoomCopy&, json& m) { m["properties"][0]["value"] = 11; },
         {"room_10.tmj: map", "\"id\""}},
        {"missing file",
         [](RoomCopy& c, json&) { fs::remove(c.dir / "room_10.tmj"); },
         {"room_10.tmj", "missing"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps one breakage from showing up in the next row's error.
        RoomCopy copy;
        json map = copy.Read("room_10.tmj");
        // The map is read before this call because some rows leave the JSON alone and rename or
        // delete the file on disk.
        c.breakIt(copy, map);
        // For those rows, writing would create room_10.tmj again and undo the breakage.
        if (fs::exists(copy.dir / "room_10.tmj")) copy.Write("room_10.tmj", map);
        std::vector<Prefab> prefabs;
        std::string error;
        // Loads the whole folder, since a missing or misnamed file can only be noticed against the
        // full set of rooms.
        EXPECT_FALSE(RoomLoader::LoadRooms(copy.dir.string(), prefabs, error)) << c.what;
        for (const auto& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        // room_09 stands for the healthy rooms: if its name turned up, the error would be blaming
        // files that are fine.
        EXPECT_EQ(error.find("room_09"), std::string::npos) << c.what << ": only the broken file is named";
    }
    // Not JSON at all.
    RoomCopy copy;
    // The text breaks off inside an array, so there is no map or object to name and the error
    // points at the file itself.
    std::ofstream(copy.dir / "room_10.tmj") << "{\"layers\": [";
    std::vector<Prefab> prefabs;
    std::string error;
    EXPECT_FALSE(RoomLoader::LoadRooms(copy.dir.string(), prefabs, error));
    EXPECT_NE(error.find("room_10.tmj: file"), std::string::npos) << error;
}

TEST(RoomBuild, EveryTemplateBuildsItsObjectsAndWiresItsTriggers) {
    HazardFixture f;
    std::vector<RoomLoader::Room> rooms;
    std::vector<Prefab> prefabs;
    std::string error;
    // The folder is loaded twice on purpose: rooms holds the definitions to compare against,
    // prefabs the builders under test, and the same index means the same room in both.
    ASSERT_TRUE(RoomLoader::LoadFolder(roomsDir, rooms, error)) << error;
    ASSERT_TRUE(RoomLoader::LoadRooms(roomsDir, prefabs, error)) << error;
    SceneObject* road = SceneObject::Create("road");
    for (size_t id = 0; id < prefabs.size(); ++id) {
        SceneObject* copy = SceneObject::Instantiate(prefabs[id], road);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->children().size(), rooms[id].objects.size()) << rooms[id].file;
        // Children are built in the order of the definitions, so child k belongs to definition k;
        // the wiring checks further down also pick children by position.
        for (size_t k = 0; k < rooms[id].objects.size(); ++k) {
            const auto& def = rooms[id].objects[k];
            SceneObject* o = copy->children()[k].get();
            EXPECT_EQ(o->localPosition().xy(), def.position) << rooms[id].file << " object " << def.id;
            EXPECT_NE(o->GetScript<Collider>(), nullptr);
            bool hurts =
                def.cls == "Obstacle" || def.cls == "Laser" || def.cls == "Mover" || def.cls == "EdgeDrone";
            // Checked both ways: the four hurting classes must carry an Enemy script, and any
            // other, such as a trigger, must not.
            EXPECT_EQ(o->GetScript<Enemy>() != nullptr, hurts) << rooms[id].file << " object " << def.id;
            if (def.cls == "Trigger") {
                auto* area = o->GetScript<ObjectActivator>();
                ASSERT_NE(area, nullptr);
                EXPECT_EQ(area->movingEnemys.size(), def.movers.size());
                EXPECT_EQ(area->onEnterActions.size(), def.actions.size());
            }
        }
    }
    f.Step();

    // Room 10's trigger wakes its two mines at once; a second copy of the room is untouched.
    SceneObject* first = SceneObject::Instantiate(prefabs[10], road);
    // Both copies come from one prefab, which shows that a trigger is wired to the movers of its
    // own copy and not to those of the template or of another copy.
    SceneObject* second = SceneObject::Instantiate(prefabs[10], road);
    f.Step();
    auto* area = first->children()[2]->GetScript<ObjectActivator>();
    // The trigger is entered by a direct call with its own collider as the argument, so no
    // character or contact has to be set up.
    area->OnTriggerBegin(*first->children()[2]->GetScript<Collider>());
    EXPECT_TRUE(first->children()[0]->GetScript<Moving>()->isActivate);
    EXPECT_TRUE(first->children()[1]->GetScript<Moving>()->isActivate);
    EXPECT_FALSE(second->children()[0]->GetScript<Moving>()->isActivate);

    // Room 9's lasers start in their laid-out phase.
    SceneObject* lasers = SceneObject::Instantiate(prefabs[9], road);
    f.Step();
    // The lasers are children 1 to 3 of this room, so a change to the order of its objects has to
    // be followed here.
    for (size_t k = 1; k <= 3; ++k) {
        auto* laser = lasers->children()[k]->GetScript<Laser>();
        ASSERT_NE(laser, nullptr);
        // Collider and sprite are both compared with isActive, whichever phase the laser starts
        // in: a lit laser has its collider enabled, an unlit one has it disabled.
        EXPECT_EQ(laser->colider->enabled(), laser->isActive);
        EXPECT_EQ(lasers->children()[k]->GetScript<SpriteRenderer>()->sprite,
                  laser->isActive ? laser->on : laser->off);
    }
}

// The room schema the loader compiles in and the checker reads names the game's own tiers.
TEST(RoomSchemaFile, ItsTiersAreTheRunControllersTiers) {
    const auto& tiers = RoomSchema::Get().tiers;
    // Must hold before the loop, which indexes the table by the schema's count.
    ASSERT_EQ(tiers.size(), std::size(RoomTiers::table));
    for (size_t i = 0; i < tiers.size(); ++i) {
        EXPECT_EQ(tiers[i].name, RoomTiers::table[i].name);
        EXPECT_EQ(tiers[i].firstId, RoomTiers::table[i].firstId);
        EXPECT_EQ(tiers[i].lastId, RoomTiers::table[i].lastId);
    }
    // A template in one tier gets that tier's name; one shared by two neighbouring tiers gets
    // both, joined by a hyphen in tier order, as 23 does for hard and expert.
    EXPECT_EQ(RoomTiers::Label(15), "hard");
    EXPECT_EQ(RoomTiers::Label(23), "hard-expert");
    EXPECT_EQ(RoomTiers::Label(30), "expert-master");
    EXPECT_EQ(RoomTiers::Label(39), "elite-legend");
    EXPECT_EQ(RoomTiers::Label(43), "legend");
}

// The run's rooms by number: the tiers follow one another, the last ones after the speed cap
// (about room 40), so that a long run keeps getting harder.
TEST(RoomTiersTable, EachRoomOfARunComesFromTheTierOfItsNumber) {
    // Each tier is tested at both ends of its range, where an off-by-one would show: 8 is still
    // easy and 9 already medium. The last tier is open-ended, so its second number is just a very
    // long run.
    const std::pair<int32_t, TypeRooms> cases[] = {
        {3, TypeRooms::easy},     {8, TypeRooms::easy},       {9, TypeRooms::medium},
        {20, TypeRooms::medium},  {21, TypeRooms::hard},      {60, TypeRooms::hard},
        {61, TypeRooms::expert},  {110, TypeRooms::expert},   {111, TypeRooms::master},
        {180, TypeRooms::master}, {181, TypeRooms::elite},    {250, TypeRooms::elite},
        {251, TypeRooms::legend}, {100000, TypeRooms::legend}};
    for (const auto& [room, tier] : cases) EXPECT_EQ(RoomTiers::ForRunRoom(room), tier) << "room " << room;
    // Neighbouring tiers share templates, so the road changes gradually.
    for (size_t i = 2; i + 1 < std::size(RoomTiers::table); ++i)
        EXPECT_LE(RoomTiers::table[i + 1].firstId, RoomTiers::table[i].lastId + 1)
            << RoomTiers::table[i].name;
}
