#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/MeshRenderer.h"
#include "platform/world2d/RainEffect.h"
#include "platform/world2d/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace {
std::vector<std::string> gLog;

/// Records every moment it sees, tagged with its name.
class Recorder : public Script {
public:
    std::string tag;
    void OnCreate() override { gLog.push_back(tag + ".create"); }
    void OnFirstEnable() override { gLog.push_back(tag + ".start"); }
    void OnUpdate() override { gLog.push_back(tag + ".update"); }
    void OnEnable() override { gLog.push_back(tag + ".enable"); }
    void OnDisable() override { gLog.push_back(tag + ".disable"); }
    void OnDestroy() override { gLog.push_back(tag + ".destroy"); }
};

Recorder* MakeRecorder(const std::string& tag, SceneObject* parent = nullptr) {
    auto* r = SceneObject::Create(tag, parent)->AddScript<Recorder>();
    r->tag = tag;
    return r;
}

int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < gLog.size(); ++i)
        if (gLog[i] == entry) return static_cast<int>(i);
    return -1;
}

class SceneLifecycle : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override { gLog.clear(); }
};
}  // namespace

TEST_F(SceneLifecycle, EveryCreationComesBeforeAnyFirstEnableAndUpdatesFollow) {
    SceneManager::Register("s", [] {
        MakeRecorder("a");
        MakeRecorder("b");
        MakeRecorder("c", SceneObject::Create("holder"));
    });
    engine->LoadSceneNow("s");
    Step();
    ASSERT_GE(IndexOf("c.create"), 0);
    int lastCreate = std::max({IndexOf("a.create"), IndexOf("b.create"), IndexOf("c.create")});
    int firstStart = std::min({IndexOf("a.start"), IndexOf("b.start"), IndexOf("c.start")});
    EXPECT_LT(lastCreate, firstStart);
    EXPECT_LT(IndexOf("a.start"), IndexOf("a.update"));
}

TEST_F(SceneLifecycle, LayoutValuesAreSetBeforeOnCreateOfASpawnedCopy) {
    struct Probe : Script {
        int value = 0;
        int seenAtCreate = -1;
        void OnCreate() override { seenAtCreate = value; }
    };
    Prefab prefab("probe", [](SceneObject* parent) {
        auto* o = SceneObject::Create("probe", parent);
        o->AddScript<Probe>()->value = 42;
        return o;
    });
    SceneObject* copy = SceneObject::Instantiate(prefab, nullptr, Vec3{3, 4, 0});
    // OnCreate ran inside Instantiate, after the builder set the value and the spawn placed it.
    EXPECT_EQ(copy->GetScript<Probe>()->seenAtCreate, 42);
    EXPECT_EQ(copy->worldPosition(), (Vec3{3, 4, 0}));
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto* parent = MakeRecorder("p");
    auto* child = MakeRecorder("k", &parent->object());
    Ref<Recorder> childRef(child);
    Step();
    struct Killer : Script {
        SceneObject* victim = nullptr;
        bool stillThereAfterDestroy = false;
        void OnUpdate() override {
            if (!victim) return;
            SceneObject::Destroy(victim);
            stillThereAfterDestroy = !victim->isDestroyed();
            victim = nullptr;
        }
    };
    auto* killer = SceneObject::Create("killer")->AddScript<Killer>();
    killer->victim = &parent->object();
    Step();  // killer starts and kills in the same frame
    EXPECT_TRUE(killer->stillThereAfterDestroy);
    EXPECT_FALSE(childRef);
    EXPECT_GE(IndexOf("k.destroy"), 0);
    EXPECT_GE(IndexOf("p.destroy"), 0);
    gLog.clear();
    Step(2);
    EXPECT_EQ(IndexOf("p.update"), -1);
    EXPECT_EQ(engine->FindRoot("p"), nullptr);
}

TEST_F(SceneLifecycle, DeactivationStopsUpdatesAndActivationRunsEnabledAgain) {
    auto* r = MakeRecorder("r");
    Step();
    gLog.clear();
    r->object().SetActive(false);
    Step();
    EXPECT_EQ(IndexOf("r.update"), -1);
    EXPECT_GE(IndexOf("r.disable"), 0);
    r->object().SetActive(true);
    Step();
    EXPECT_LT(IndexOf("r.enable"), IndexOf("r.update"));
}

TEST_F(SceneLifecycle, AnObjectBuiltInactiveIsCreatedOnItsFirstActivation) {
    auto* r = MakeRecorder("late");
    r->object().SetActive(false);
    Step(2);
    EXPECT_EQ(IndexOf("late.create"), -1);
    r->object().SetActive(true);
    EXPECT_GE(IndexOf("late.create"), 0);
    EXPECT_EQ(IndexOf("late.enable"), -1);  // the first activation is a creation, not "enabled again"
    Step();
    EXPECT_LT(IndexOf("late.start"), IndexOf("late.update"));
}

TEST_F(SceneLifecycle, SceneLoadDestroysTheOldSceneButKeepsSurvivors) {
    SceneManager::Register("one", [] {
        MakeRecorder("old");
        MakeRecorder("keeper")->object().DontDestroyOnLoad();
    });
    SceneManager::Register("two", [] { MakeRecorder("new"); });
    engine->LoadSceneNow("one");
    Step();
    struct Loader : Script {
        void OnUpdate() override { SceneManager::Load("two"); }
    };
    SceneObject::Create("loader")->AddScript<Loader>();
    Step(2);  // the loader starts, asks, and the load happens at the end of that frame
    EXPECT_EQ(SceneManager::CurrentName(), "two");
    EXPECT_GE(IndexOf("old.destroy"), 0);
    EXPECT_EQ(IndexOf("keeper.destroy"), -1);
    EXPECT_NE(engine->FindRoot("keeper"), nullptr);
    EXPECT_NE(engine->FindRoot("new"), nullptr);
    EXPECT_EQ(engine->FindRoot("old"), nullptr);
}

TEST_F(SceneLifecycle, WorldTransformsComposeThroughParents) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});
    Vec3 w = child->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    child->SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(child->worldPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->worldPosition().y, 0, 1e-5);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->worldPosition().x, 0, 1e-5);
}

TEST(SceneTeardown, AnEngineDestroyedWithItsSceneLeavesNoScriptInTheRenderersLists) {
    // The engine's destructor frees the scene without OnDestroy; what the renderer reads next
    // (another engine in the same process, as tests and the screenshot matrix make) must not
    // name a freed script.
    {
        EngineFixture f;
        SceneObject* o = SceneObject::Create("everything");
        auto* camera = o->AddScript<Camera>();
        o->AddScript<Canvas>();
        o->AddScript<RainEffect>();
        o->AddScript<SpriteRenderer>();
        o->AddScript<MeshRenderer>();
        o->AddScript<AudioSource>();
        f.Step();
        ASSERT_EQ(Camera::main(), camera);
        ASSERT_EQ(Canvas::All().size(), 1u);
    }
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Canvas::All().empty());
    EXPECT_TRUE(RainEffect::All().empty());
    EXPECT_TRUE(SpriteRenderer::All().empty());
    EXPECT_TRUE(MeshRenderer::All().empty());
    EXPECT_TRUE(AudioSource::All().empty());
}

// What the bot keeps of FindScripts between frames is only as good as this version: it must move
// whenever a script comes or goes (a destroyed child's too), stay put otherwise, and never repeat
// across engines, or a kept pointer outlives its script.
TEST_F(SceneLifecycle, ScriptSetVersionMovesWhenScriptsComeOrGo) {
    uint64_t v = engine->ScriptSetVersion();
    SceneObject* holder = SceneObject::Create("holder");
    EXPECT_EQ(engine->ScriptSetVersion(), v) << "an object without scripts changes no script set";
    MakeRecorder("child", holder);
    EXPECT_NE(engine->ScriptSetVersion(), v);
    Step();
    v = engine->ScriptSetVersion();
    Step(3);
    EXPECT_EQ(engine->ScriptSetVersion(), v) << "frames that spawn and destroy nothing";
    SceneObject::Destroy(holder);
    EXPECT_EQ(engine->ScriptSetVersion(), v) << "destroys wait for the end of the frame";
    Step();
    EXPECT_NE(engine->ScriptSetVersion(), v);
    std::vector<Recorder*> left;
    engine->FindScripts(left);
    EXPECT_TRUE(left.empty());

    v = engine->ScriptSetVersion();
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_NE(engine->ScriptSetVersion(), v) << "a new engine starts at a version no other had";
}

// The update phase visits only scripts whose class has an update step of its own or inherited,
// yet the calls must come exactly as if every script were visited: in attachment order, across
// destroys in the middle of the list and spawns after them. A class that overrides the step and
// calls the base's must keep updating, as must one that inherits the step without declaring it.
TEST_F(SceneLifecycle, OnlyScriptsWithAnUpdateStepAreVisitedAndInAttachmentOrder) {
    struct Quiet : Script {
        void OnCreate() override { gLog.push_back("quiet.create"); }
    };
    struct Inherits : Recorder {};
    struct CallsBase : Recorder {
        void OnUpdate() override {
            gLog.push_back(tag + ".own");
            Recorder::OnUpdate();
        }
    };
    auto add = [](auto* script, const std::string& tag) {
        script->tag = tag;
        return script;
    };
    add(SceneObject::Create("a")->AddScript<Recorder>(), "a");
    SceneObject::Create("q1")->AddScript<Quiet>();
    add(SceneObject::Create("b")->AddScript<Inherits>(), "b");
    auto* doomed = add(SceneObject::Create("c")->AddScript<Recorder>(), "c");
    SceneObject::Create("q2")->AddScript<Quiet>();
    add(SceneObject::Create("d")->AddScript<CallsBase>(), "d");
    EXPECT_EQ(engine->LiveScriptCount(), 6);
    EXPECT_EQ(engine->UpdatingScriptCount(), 4);
    auto updates = [] {
        std::vector<std::string> out;
        for (const std::string& e : gLog)
            if (e.ends_with(".update") || e.ends_with(".own")) out.push_back(e);
        return out;
    };
    Step();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.update", "c.update", "d.own", "d.update"}));

    SceneObject::Destroy(&doomed->object());
    Step();  // destroyed at the end of this frame, compacted at the end of the next
    add(SceneObject::Create("e")->AddScript<Recorder>(), "e");
    SceneObject::Create("q3")->AddScript<Quiet>();
    Step();
    gLog.clear();
    Step();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.update", "d.own", "d.update", "e.update"}));
    EXPECT_EQ(engine->UpdatingScriptCount(), 4);
}

// A script that sleeps leaves the update pass until something wakes it, and comes back in its old
// place: its own call, or for one that sleeps until moved, a move, turn or scale of its object or
// of any parent, or a new parent. A move elsewhere wakes nothing, and the lists squeezed after a
// destroy keep each script's own state.
TEST_F(SceneLifecycle, ASleepingScriptIsSkippedUntilWokenAndKeepsItsPlaceInTheOrder) {
    struct Sleeper : Recorder {
        bool untilMoved = false;
        void OnUpdate() override {
            Recorder::OnUpdate();
            if (untilMoved)
                SleepUpdateUntilMoved();
            else
                SleepUpdate();
        }
        void Wake() { WakeUpdate(); }
    };
    auto sleeper = [](const std::string& tag, SceneObject* parent, bool untilMoved) {
        auto* s = SceneObject::Create(tag, parent)->AddScript<Sleeper>();
        s->tag = tag;
        s->untilMoved = untilMoved;
        return s;
    };
    SceneObject* grand = SceneObject::Create("grand");
    SceneObject* parent = SceneObject::Create("parent", grand);
    SceneObject* elsewhere = SceneObject::Create("elsewhere");
    MakeRecorder("a");
    Sleeper* plain = sleeper("plain", nullptr, false);
    auto* doomed = MakeRecorder("doomed");
    Sleeper* moved = sleeper("moved", parent, true);
    MakeRecorder("z");
    auto frame = [this] {
        gLog.clear();
        Step();
        std::vector<std::string> out;
        for (const std::string& e : gLog)
            if (e.ends_with(".update")) out.push_back(e);
        return out;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(frame(), (List{"a.update", "plain.update", "doomed.update", "moved.update", "z.update"}));
    EXPECT_EQ(frame(), (List{"a.update", "doomed.update", "z.update"}));

    elsewhere->SetLocalPosition({1, 0, 0});
    plain->object().SetLocalPosition({1, 0, 0});  // a plain sleeper does not follow moves
    EXPECT_EQ(frame(), (List{"a.update", "doomed.update", "z.update"}));

    plain->Wake();
    grand->SetLocalRotation(30);  // two levels up
    EXPECT_EQ(frame(), (List{"a.update", "plain.update", "doomed.update", "moved.update", "z.update"}));

    // Destroyed in this frame, squeezed out at the end of the next: the sleepers stay asleep.
    SceneObject::Destroy(&doomed->object());
    EXPECT_EQ(frame(), (List{"a.update", "doomed.update", "z.update"}));
    EXPECT_EQ(frame(), (List{"a.update", "z.update"}));
    EXPECT_EQ(frame(), (List{"a.update", "z.update"}));

    parent->SetLocalScale({2, 2, 1});
    EXPECT_EQ(frame(), (List{"a.update", "moved.update", "z.update"}));
    moved->object().SetParent(elsewhere);
    EXPECT_EQ(frame(), (List{"a.update", "moved.update", "z.update"}));
    grand->SetLocalPosition({5, 0, 0});  // no longer above it
    EXPECT_EQ(frame(), (List{"a.update", "z.update"}));
    elsewhere->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(frame(), (List{"a.update", "moved.update", "z.update"}));
}

TEST_F(SceneLifecycle, ADestroyedRoomIsFreedAFewObjectsPerFrameInTreeOrder) {
    // Frees are logged by the scripts' destructors; a room of 60 objects, each with one child.
    static std::vector<std::string> freed;
    struct Counted : Script {
        std::string tag;
        ~Counted() override { freed.push_back(tag); }
    };
    freed.clear();
    SceneObject* room = SceneObject::Create("room");
    room->AddScript<Counted>()->tag = "room";
    constexpr int kObjects = 60;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject* o = SceneObject::Create("o" + std::to_string(i), room);
        o->AddScript<Counted>()->tag = "o" + std::to_string(i);
        SceneObject::Create("c", o)->AddScript<Counted>()->tag = "c" + std::to_string(i);
    }
    Step();
    SceneObject::Destroy(room);
    Step();  // destroyed at the end of this frame
    EXPECT_TRUE(freed.empty());
    const size_t total = 1 + 2 * kObjects;
    int frames = 0;
    size_t mostInAFrame = 0;
    while (freed.size() < total && frames < 120) {
        size_t before = freed.size();
        Step();
        ++frames;
        mostInAFrame = std::max(mostInAFrame, freed.size() - before);
    }
    ASSERT_EQ(freed.size(), total) << "still waiting after " << frames << " frames";
    EXPECT_LT(mostInAFrame, total / 4) << "the room was freed almost at once";
    EXPECT_LE(frames, 60);
    // As when a tree is freed at once: an object's scripts, then its children in order.
    EXPECT_EQ(freed[0], "room");
    for (int i = 0; i < kObjects; ++i) {
        EXPECT_EQ(freed[1 + 2 * i], "o" + std::to_string(i));
        EXPECT_EQ(freed[2 + 2 * i], "c" + std::to_string(i));
    }

    // What still waits is given back at once when asked (tools, the end of a measurement).
    SceneObject* other = SceneObject::Create("other");
    for (int i = 0; i < kObjects; ++i) SceneObject::Create("x", other)->AddScript<Counted>()->tag = "x";
    freed.clear();
    SceneObject::Destroy(other);
    Step(2);
    ASSERT_LT(freed.size(), static_cast<size_t>(kObjects));
    engine->FreeAllNow();
    EXPECT_EQ(freed.size(), static_cast<size_t>(kObjects));
}
