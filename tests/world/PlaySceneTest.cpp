#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "tests/core/TempDir.h"
#include "tests/engine/EngineFixture.h"
#include "world/Character.h"

namespace fs = std::filesystem;

namespace {

/// The real play scene over the repository's assets, with the contact module.
struct PlayFixture : EngineFixture {
    ContactSystem contacts;
    std::string oldRoot = Assets::Root();

    PlayFixture() {
        Assets::SetRoot(std::string(NIGHTPAW_SOURCE_DIR) + "/assets");
        GameScenes::RegisterAll();
        store.SetInt("IsTutorOn", 0);  // these runs are past the first-run tutorial
    }
    ~PlayFixture() {
        engine.reset();
        Assets::SetRoot(oldRoot);
        GlobalValues::isPause = false;
        GameController::speedGame = 1;
    }
    GameController* Load() {
        engine->LoadSceneNow("play");
        Step();
        return GameController::instance;
    }
    int LiveRooms() const {
        int n = 0;
        for (const auto& room : engine->Find("Road")->children()) n += room->destroyRequested() ? 0 : 1;
        return n;
    }
};

TEST(PlayScene, RoadIsLaidAsTheCameraTravels) {
    PlayFixture f;
    GameController* run = f.Load();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->NumRoom(), 3);
    int maxRooms = 0;
    for (int frame = 0; frame < 900; ++frame) {
        f.Step();
        maxRooms = std::max(maxRooms, f.LiveRooms());
    }
    EXPECT_EQ(maxRooms, 3);
    // 15 s at 7 units per second and a little more from the speed steps.
    EXPECT_GT(run->Distance(), 105);
    EXPECT_GE(run->NumRoom(), 6);
    float speed = 1;
    for (int i = 3; i < run->NumRoom(); ++i) speed += 0.02f;
    EXPECT_EQ(GameController::speedGame, speed);
    EXPECT_EQ(f.engine->Find("DistanceLabel")->GetScript<Text>()->text, std::to_string(run->Distance()));
    EXPECT_EQ(run->StateName(), "running");

    // A pause freezes the camera, and with it the distance.
    run->Pause();
    int32_t paused = run->Distance();
    f.Step(120);
    EXPECT_EQ(run->Distance(), paused);
    EXPECT_EQ(run->StateName(), "paused");
}

// Nobody steers: the cat flies straight into the rooms' hazards until the run ends.
TEST(PlayScene, HazardsHurtTheCharacterOfARunWithoutInput) {
    PlayFixture f;
    Random::Seed(7);
    GameController* run = f.Load();
    ASSERT_NE(run, nullptr);
    float lowest = run->MaxHP();
    int frames = 0;
    for (; frames < 120 * 60 && run->StateName() == "running"; ++frames) {
        f.Step();
        lowest = std::min(lowest, run->CurHP());
    }
    EXPECT_LT(lowest, run->MaxHP());
    EXPECT_NE(run->StateName(), "running") << "still alive after " << frames << " frames";
    EXPECT_TRUE(GlobalValues::isPause);
}

TEST(PlayScene, SelectedSkinAndButtonSideAreShown) {
    struct Case {
        int skin;
        bool left;
    };
    for (Case c : {Case{0, true}, Case{4, false}, Case{10, true}}) {
        PlayFixture f;
        f.store.SetInt(PrefsName::currentSkin, c.skin);
        f.store.SetInt(PrefsName::bonusPosiition, c.left ? 1 : 0);
        GlobalValues::magnitAdd = 2;
        f.Load();
        GlobalValues::magnitAdd = 0;
        for (int s = 0; s <= 10; ++s)
            EXPECT_EQ(f.engine->Find("cat" + std::to_string(s))->activeSelf(), s == c.skin) << c.skin;
        SceneObject* shown = f.engine->Find(c.left ? "buttonsBonusLeft" : "buttonsBonusRight");
        SceneObject* hidden = f.engine->Find(c.left ? "buttonsBonusRight" : "buttonsBonusLeft");
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(hidden->activeSelf());
        EXPECT_TRUE(shown->FindChild("magnitBtn")->activeSelf());
        EXPECT_FALSE(shown->FindChild("invulnerabilityBtn")->activeSelf());
        EXPECT_FALSE(shown->FindChild("slowtimeBtn")->activeSelf());
    }
}

TEST(PlayScene, FatalHitOffersTheContinueThenTheResult) {
    PlayFixture f;
    GameController* run = f.Load();
    ASSERT_NE(run, nullptr);
    f.store.SetInt(PrefsName::crystal, 1);  // the crystal can pay for the continue
    f.Step(60);
    run->GetCharacterDamage(run->MaxHP());
    EXPECT_TRUE(GlobalValues::isPause);
    EXPECT_EQ(run->StateName(), "continue");
    f.Step(8 * 60);  // the offer's countdown runs out
    EXPECT_EQ(run->StateName(), "result");
    EXPECT_TRUE(GlobalValues::isPause);

    // Playing again starts a fresh run with a new controller.
    GameController* again = f.Load();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->NumRoom(), 3);
    EXPECT_EQ(again->StateName(), "running");
    EXPECT_EQ(again->CurHP(), again->MaxHP());
    EXPECT_EQ(GameController::speedGame, 1.0f);
    EXPECT_EQ(f.LiveRooms(), 3);
}

TEST(PlayScene, BrokenRoomsKeepTheSceneFromStarting) {
    TempDir temp;  // a folder of its own: tests of several builds may run at once
    fs::path dir = temp.path();
    fs::create_directories(dir / "rooms");
    fs::path source = fs::path(NIGHTPAW_SOURCE_DIR) / "assets" / "rooms";
    for (const auto& e : fs::directory_iterator(source))
        fs::copy_file(e.path(), dir / "rooms" / e.path().filename());
    std::ofstream(dir / "rooms" / "room_07.tmj") << "{ not a map";

    PlayFixture f;
    Assets::SetRoot(dir.string());
    std::string error;
    EXPECT_FALSE(PlayScene::Prepare(&error));
    EXPECT_NE(error.find("room_07"), std::string::npos) << error;
    f.engine->LoadSceneNow("play");
    f.Step();
    EXPECT_EQ(GameController::instance, nullptr);

    fs::remove(dir / "rooms" / "room_07.tmj");
    error.clear();
    EXPECT_FALSE(PlayScene::Prepare(&error));
    EXPECT_FALSE(error.empty());
}

// The quick start checks the opening rooms (the empty one and the easy tier) and leaves the rest
// to workers: a broken later room is still found, its template builds nothing, and the scene,
// built again, refuses to start as with a broken opening room.
TEST(PlayScene, ABrokenLaterRoomIsFoundBehindTheQuickStart) {
    TempDir temp;
    fs::path dir = temp.path();
    fs::create_directories(dir / "rooms");
    fs::path source = fs::path(NIGHTPAW_SOURCE_DIR) / "assets" / "rooms";
    for (const auto& e : fs::directory_iterator(source))
        fs::copy_file(e.path(), dir / "rooms" / e.path().filename());
    std::ofstream(dir / "rooms" / "room_30.tmj") << "{ not a map";

    PlayFixture f;
    Assets::SetRoot(dir.string());
    std::string error;
    ASSERT_TRUE(PlayScene::PrepareOpening(&error)) << error;
    EXPECT_FALSE(PlayScene::RoomsSound(true, &error));
    EXPECT_NE(error.find("room_30.tmj: file: line 1"), std::string::npos) << error;
    EXPECT_EQ(error.find("room_29"), std::string::npos) << error;

    f.engine->LoadSceneNow("play");
    f.Step();
    EXPECT_EQ(GameController::instance, nullptr);
}

}  // namespace
