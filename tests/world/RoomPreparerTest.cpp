#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/GameScenes.h"
#include "scenes/RoomBuilder.h"
#include "scenes/RoomLoader.h"
#include "scenes/RoomPreparer.h"
#include "tests/engine/EngineFixture.h"
#include "world/Character.h"
#include "world/Moving.h"
#include "world/ObjectActivator.h"

namespace {

const std::string roomsDir = std::string(NIGHTPAW_SOURCE_DIR) + "/assets/rooms";

/// Everything of a laid room a player could tell apart: its objects in order with their place,
/// activity and scripts (class by class), the sprites, and which of the room's own movers each
/// trigger wakes.
std::string Fingerprint(const SceneObject& room) {
    std::string out = room.name() + "\n";
    const auto& kids = room.children();
    for (const auto& child : kids) {
        const SceneObject& o = *child;
        char line[160];
        std::snprintf(line, sizeof line, "%s (%g %g) %g %d%d:", o.name().c_str(), o.localPosition().x,
                      o.localPosition().y, o.localRotation(), o.activeSelf(), o.activeInHierarchy());
        out += line;
        for (const auto& s : o.scripts()) out += std::string(" ") + typeid(*s).name();
        if (auto* sr = o.GetScript<SpriteRenderer>()) out += " sprite=" + sr->sprite;
        if (auto* area = o.GetScript<ObjectActivator>()) {
            out += " actions=" + std::to_string(area->onEnterActions.size()) + " wakes";
            for (const auto& m : area->movingEnemys) {
                size_t k = 0;
                while (k < kids.size() && (!m.get() || &m.get()->object() != kids[k].get())) ++k;
                out += " " + (k < kids.size() ? std::to_string(k) : std::string("another room's"));
            }
        }
        out += "\n";
    }
    return out;
}

/// The engine's lists as the frame loop and the modules see them.
struct EngineCounts {
    int objects, scripts, updating;
    int64_t created;
    bool operator==(const EngineCounts&) const = default;
};

EngineCounts Counts(const Engine& e) {
    return {e.LiveObjectCount(), e.LiveScriptCount(), e.UpdatingScriptCount(), e.CreatedObjectCount()};
}

struct RoomRig : EngineFixture {
    ContactSystem contacts;
    std::vector<RoomLoader::Room> rooms;
    RoomRig() {
        std::string error;
        EXPECT_TRUE(RoomLoader::LoadFolder(roomsDir, rooms, error)) << error;
    }
};

}  // namespace

// Built outside the scene a few objects at a time and then laid, every template gives the room
// that building it at that moment gives: same objects, scripts, values, wiring, random draws
// (the irregular hazards of its creation) and the same growth of the engine's lists; while it
// is being built the engine knows nothing of it.
TEST(PreparedRoom, EveryTemplateLaidFromACopyIsTheRoomBuildingItThenMakes) {
    RoomRig rig;
    SceneObject* road = SceneObject::Create("road");
    rig.Step();
    for (const RoomLoader::Room& room : rig.rooms) {
        SCOPED_TRACE(room.file);
        Random::Seed(static_cast<uint64_t>(room.id) + 5);
        EngineCounts before = Counts(*rig.engine);
        SceneObject* direct = SceneObject::Instantiate(
            Prefab("direct", [&room](SceneObject* parent) { return RoomBuilder::Build(room, parent); }),
            road);
        const uint32_t drawAfterDirect = Random::Next();
        EngineCounts grownByDirect = Counts(*rig.engine);

        Random::Seed(static_cast<uint64_t>(room.id) + 5);
        EngineCounts beforeCopy = Counts(*rig.engine);
        RoomBuilder builder(room);
        int steps = 0;
        for (bool done = false; !done; ++steps) {
            int budget = 3;
            done = builder.Continue(budget);
            EXPECT_EQ(Counts(*rig.engine), beforeCopy) << "the engine saw part of a copy being built";
        }
        EXPECT_EQ(steps, std::max<int>(1, (static_cast<int>(room.objects.size()) + 2) / 3));
        std::unique_ptr<SceneObject> copy = builder.TakeCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->detached());
        SceneObject* laid = SceneObject::Instantiate(
            Prefab("copy",
                   [&copy](SceneObject* parent) { return SceneObject::Adopt(std::move(copy), parent); }),
            road);
        ASSERT_NE(laid, nullptr);
        EXPECT_FALSE(laid->detached());
        EXPECT_EQ(Random::Next(), drawAfterDirect) << "creating the laid copy drew other random numbers";

        EXPECT_EQ(Fingerprint(*laid), Fingerprint(*direct));
        EngineCounts grownByCopy = Counts(*rig.engine);
        EXPECT_EQ(grownByCopy.objects - beforeCopy.objects, grownByDirect.objects - before.objects);
        EXPECT_EQ(grownByCopy.scripts - beforeCopy.scripts, grownByDirect.scripts - before.scripts);
        EXPECT_EQ(grownByCopy.updating - beforeCopy.updating, grownByDirect.updating - before.updating);
        EXPECT_EQ(grownByCopy.created - beforeCopy.created, grownByDirect.created - before.created);
        SceneObject::Destroy(direct);
        SceneObject::Destroy(laid);
        rig.Step();
    }
}

namespace {

/// The real play scene over the repository's assets, the camera pushed a room ahead every
/// `framesPerRoom` frames so that a run lays many rooms quickly.
struct PlayRig : EngineFixture {
    ContactSystem contacts;
    std::string oldRoot = Assets::Root();
    PlayRig() {
        Assets::SetRoot(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        GameScenes::RegisterAll();
        store.SetInt("IsTutorOn", 0);
        Random::Seed(3);
        engine->LoadSceneNow("play");
    }
    ~PlayRig() {
        engine.reset();
        Assets::SetRoot(oldRoot);
        GlobalValues::isPause = false;
        GameController::speedGame = GameController::speedCamPickup = GameController::speedSlow = 1;
        Character::trans = nullptr;
    }
    /// One line per frame: the run's room count, its laid rooms and the engine's lists.
    std::string Play(int rooms, int framesPerRoom, int* laidFromCopies) {
        GameController* run = GameController::instance;
        std::string trace;
        *laidFromCopies = 0;
        for (int r = 0; r < rooms; ++r) {
            for (int i = 0; i < framesPerRoom; ++i) {
                RoomPreparer* preparer = RoomPreparer::Current();
                const int64_t taken = preparer ? preparer->CopiesTaken() : 0;
                Step();
                const SceneObject* newest = engine->Find("Road")->children().back().get();
                if (preparer) *laidFromCopies += static_cast<int>(preparer->CopiesTaken() - taken);
                EngineCounts c = Counts(*engine);
                trace += std::to_string(run->NumRoom()) + " " + newest->name() + " " +
                         std::to_string(c.objects) + " " + std::to_string(c.scripts) + " " +
                         std::to_string(c.updating) + " " + std::to_string(run->Distance()) + "\n";
            }
            Vec3 p = run->cam->worldPosition();
            run->cam->SetWorldPosition({p.x + run->deltaSpawn, p.y, p.z});
        }
        for (const auto& room : engine->Find("Road")->children())
            if (!room->destroyRequested()) trace += Fingerprint(*room);
        trace += "next draw " + std::to_string(Random::Next()) + "\n";
        return trace;
    }
};

}  // namespace

// A run lays its rooms from copies made ahead of time, and plays exactly as a run whose rooms
// are all built in the frame that lays them (its preparer switched off).
TEST(PreparedRoom, ARunLaysPreparedCopiesAndPlaysAsIfEachRoomWereBuiltThen) {
    std::string prepared, built;
    int fromCopies = 0, none = 0;
    {
        PlayRig rig;
        ASSERT_NE(RoomPreparer::Current(), nullptr);
        prepared = rig.Play(24, 40, &fromCopies);
    }
    EXPECT_EQ(RoomPreparer::Current(), nullptr) << "the scene's preparer outlived it";
    {
        PlayRig rig;
        ASSERT_NE(RoomPreparer::Current(), nullptr);
        RoomPreparer::Current()->SetEnabled(false);
        built = rig.Play(24, 40, &none);
    }
    EXPECT_EQ(none, 0);
    // Past the opening rooms, built while the scene loads, and the first of each tier's templates
    // being copied, nearly every room comes from a copy.
    EXPECT_GE(fromCopies, 18);
    EXPECT_EQ(prepared, built);
}
