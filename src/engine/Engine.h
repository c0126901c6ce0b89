#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"

/// The scene tree and the frame loop. One engine per process (tests make a fresh one per case).
/// A frame is Step(dt):
///   1 input (modules)   2 first-enables, then per-frame updates   3 routines
///   4 trigger contacts (modules)   5 deferred destroys, pending scene load   6 store commit
/// Rendering is the backend's business after Step().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    void Step(float deltaTime);

    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent);
    /// Spawns a copy; it is placed before its scripts' OnCreate runs, which happens before this returns.
    SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent,
                             std::optional<Vec3> worldPosition = std::nullopt,
                             std::optional<float> worldRotation = std::nullopt);
    void RequestDestroy(SceneObject* object);
    /// Puts a tree made with SceneObject::CreateDetached into the scene (see SceneObject::Adopt).
    SceneObject* AdoptDetached(std::unique_ptr<SceneObject> tree, SceneObject* parent);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// Root object with that name (active or not), or nullptr.
    SceneObject* FindRoot(const std::string& name) const;
    /// First object anywhere with that name, or nullptr.
    SceneObject* Find(const std::string& name) const;
    /// Every live script of type T (active or not), in creation order.
    template <typename T>
    void FindScripts(std::vector<T*>& out) const {
        for (Script* s : scripts_)
            if (s)
                if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    }
    /// Changes whenever a script is attached or destroyed, and differs between engines: what
    /// FindScripts returned may be kept as long as this stays the same.
    uint64_t ScriptSetVersion() const { return scriptSetVersion_; }
    int LiveObjectCount() const { return liveObjects_; }
    /// Objects created and destroyed since the engine started (benchmarks tell spawn frames apart).
    int64_t CreatedObjectCount() const { return createdObjects_; }
    int64_t DestroyedObjectCount() const { return destroyedObjects_; }
    /// Objects and scripts made outside the scene for a detached tree (rooms built ahead): they are
    /// counted as created only when their tree is adopted, but the frame that makes them spawns too.
    int64_t MadeAheadCount() const { return madeAhead_; }
    int LiveScriptCount() const;
    /// Live scripts whose class has an update step: the ones the frame's update phase visits.
    int UpdatingScriptCount() const;

    // Scenes.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool SceneExists(const std::string& name) const { return scenes_.count(name) != 0; }
    void RequestSceneLoad(const std::string& name);
    /// Loads at once (outside a frame: start-up, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& currentScene() const { return currentScene_; }

    // Templates.
    void RegisterPrefab(const std::string& name, Prefab::Builder builder);
    Prefab FindPrefab(const std::string& name) const;

    // Routines.
    void StartRoutine(Script* owner, Routine routine, bool survivesDeactivation = false);
    /// Stops the owner's routines; `invokes` also stops its repeating timers, `routines` the rest.
    void StopRoutines(Script* owner, bool routines, bool invokes);
    int LiveRoutineCount() const;

    /// Runs pending OnCreate calls now (tests may call it after building objects by hand).
    void FlushCreates();
    /// Gives back at once the memory of every destroyed object that waits for it (the frame
    /// loop frees a few per frame); tests and tools that check what freeing does call it.
    void FreeAllNow();

private:
    // Called by SceneObject and Script only.
    friend class SceneObject;
    friend class Script;
    /// Takes a script off the update pass or puts it back (Script::SleepUpdate / WakeUpdate).
    void SetUpdateAsleep(Script& script, bool asleep);
    void OnScriptAttached(Script* script);
    void CountMadeAhead() { ++madeAhead_; }
    /// Counts a detached object and registers its scripts, then its children's, in creation order.
    void JoinDetached(SceneObject& object, bool parentActive);
    /// The root list itself, for re-rooting an object (SceneObject::SetParent, EngineDetach).
    std::vector<std::unique_ptr<SceneObject>>& rootList() { return roots_; }
    void OnActiveChanged(SceneObject& object, bool nowActive);

    struct RoutineEntry {
        Script* owner = nullptr;
        Routine::Handle handle{};
        bool survivesDeactivation = false;
        bool running = false;
        bool dead = false;
    };

    void RunPendingStarts();
    void RunUpdates();
    void RunRoutines();
    void Resume(size_t index);
    void KillRoutine(RoutineEntry& e);
    void FlushDestroys();
    void DestroyNow(SceneObject& object);
    void FreeGraveyard();
    void FreeSome();
    void DoSceneLoad(const std::string& name);
    void CreateScript(Script* s);
    void QueueStart(Script& s);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Script*> scripts_;        // every attached script, nullptr once destroyed
    std::vector<Script*> updaters_;       // those whose class has an update step, same order
    std::vector<uint8_t> skipUpdate_;     // per updaters_ entry: 1 while asleep or destroyed
    std::vector<Script*> pendingCreate_;  // attached, OnCreate not yet run
    std::vector<Script*> pendingStart_;   // created, OnFirstEnable not yet run
    std::vector<SceneObject*> destroyQueue_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;     // destroyed this frame
    std::vector<std::unique_ptr<SceneObject>> graveyardOld_;  // destroyed last frame: to be freed
    std::vector<std::unique_ptr<SceneObject>> freeStack_;     // waiting to be freed, next on top
    size_t pendingFrees_ = 0;                                 // objects destroyed, not yet freed
    static constexpr size_t kFreesPerFrame = 4, kFreeShare = 16;
    std::vector<SceneObject*> subtreeScratch_;
    std::vector<RoutineEntry> routines_;
    std::vector<EngineModule*> modules_;
    std::map<std::string, std::function<void()>> scenes_;
    std::map<std::string, Prefab::Builder> prefabs_;
    std::string currentScene_;
    std::string pendingScene_;
    int buildDepth_ = 0;
    int liveObjects_ = 0;
    int64_t createdObjects_ = 0;
    int64_t madeAhead_ = 0;
    int64_t destroyedObjects_ = 0;
    bool inFrame_ = false;
    bool scriptsDirty_ = false;
    uint64_t scriptSetVersion_ = 0;
    void ScriptSetChanged();
};
