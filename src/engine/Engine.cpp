#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {
Engine* gEngine = nullptr;
uint64_t gScriptSetVersions = 0;       // handed out process-wide, so no two engines share a version
constexpr float kWaitEpsilon = 1e-5f;  // 12 frames of 1/60 s make exactly 0.2 s
}  // namespace

long long RoutineCurrentFrame() {
    return FrameClock::frameCount;
}

Engine::Engine() {
    assert(gEngine == nullptr && "Only one Engine at a time. Did a test forget to destroy the previous one?");
    gEngine = this;
    ScriptSetChanged();
    FrameClock::deltaTime = 0;
    FrameClock::time = 0;
    FrameClock::frameCount = 0;
}

Engine::~Engine() {
    modules_.clear();
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    freeStack_.clear();
    graveyardOld_.clear();
    graveyard_.clear();
    roots_.clear();
    gEngine = nullptr;
}

Engine& Engine::Get() {
    assert(gEngine &&
           "No Engine exists. Create one (the app or the test fixture does) before using the scene.");
    return *gEngine;
}

bool Engine::Exists() {
    return gEngine != nullptr;
}

void Engine::AddModule(EngineModule* module) {
    modules_.push_back(module);
}
void Engine::RemoveModule(EngineModule* module) {
    std::erase(modules_, module);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(float deltaTime) {
    FrameClock::deltaTime = deltaTime;
    FrameClock::time += deltaTime;
    FrameClock::frameCount += 1;
    inFrame_ = true;

    for (auto* m : modules_) m->OnInputPhase();
    FlushCreates();
    RunPendingStarts();
    RunUpdates();
    RunRoutines();
    for (auto* m : modules_) m->OnContactPhase();
    FlushDestroys();
    const bool sceneChanged = !pendingScene_.empty();
    if (sceneChanged) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoSceneLoad(name);
    }
    FreeGraveyard();

    inFrame_ = false;
    // A scene change (the end of a run, leaving the menu) is where a player is most likely to
    // stop: that frame waits until everything is on disk instead of handing it to the writer.
    if (PreferenceStore::HasCurrent()) {
        PreferenceStore& store = PreferenceStore::Current();
        if (sceneChanged)
            store.Flush();
        else
            store.Commit();
    }
}

void Engine::RunPendingStarts() {
    // OnFirstEnable may spawn objects that queue starts of their own: those run next frame.
    size_t n = pendingStart_.size();
    for (size_t i = 0; i < n && i < pendingStart_.size(); ++i) {
        Script* s = pendingStart_[i];
        if (!s) continue;
        if (s->engineState().destroyed) {
            pendingStart_[i] = nullptr;
            continue;
        }
        if (!s->IsActiveAndEnabled()) continue;  // waits for its first activation
        pendingStart_[i] = nullptr;
        s->engineState().queuedStart = false;
        s->engineState().started = true;
        s->OnFirstEnable();
    }
    std::erase(pendingStart_, nullptr);
}

void Engine::RunUpdates() {
    // Only scripts whose class has an update step, in attachment order as in scripts_, so the calls
    // come in the same order as if every script were visited.
    // Asleep and destroyed ones are skipped on a dense byte list, without touching the script.
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        if (skipUpdate_[i]) continue;
        Script* s = updaters_[i];
        if (!s->engineState().started) continue;
        if (!s->enabled() || !s->object().activeInHierarchy() || s->object().isDestroyed()) continue;
        s->OnUpdate();
    }
}

// ---------------------------------------------------------------------------------------------
// Creation

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    if (parent && parent->detached_) {  // counted as created when its tree is adopted
        obj->detached_ = true;
        ++madeAhead_;
        parent->EngineAdoptChild(std::move(obj));
        return raw;
    }
    ++liveObjects_;
    ++createdObjects_;
    if (parent) {
        parent->EngineAdoptChild(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

SceneObject* Engine::Instantiate(const Prefab& prefab, SceneObject* parent, std::optional<Vec3> worldPosition,
                                 std::optional<float> worldRotation) {
    if (!prefab.valid()) {
        Log::Error("SCENE: cannot spawn an empty template '" + prefab.name() + "'");
        return nullptr;
    }
    size_t mark = pendingCreate_.size();
    ++buildDepth_;
    SceneObject* obj = prefab.Build(parent);
    if (obj) {
        if (worldPosition) obj->SetWorldPosition(*worldPosition);
        if (worldRotation) obj->SetWorldRotation(*worldRotation);
    }
    --buildDepth_;
    if (buildDepth_ == 0) {
        // Only the scripts this spawn attached; an outer flush in progress keeps its own range.
        for (size_t i = mark; i < pendingCreate_.size(); ++i) {
            Script* s = pendingCreate_[i];
            pendingCreate_[i] = nullptr;
            if (s) CreateScript(s);
        }
        pendingCreate_.resize(std::min(pendingCreate_.size(), mark));
    }
    return obj;
}

void Engine::ScriptSetChanged() {
    scriptSetVersion_ = ++gScriptSetVersions;
}

void Engine::OnScriptAttached(Script* script) {
    ScriptSetChanged();
    script->engineState() = {};
    script->engineState().registryIndex = scripts_.size();
    scripts_.push_back(script);
    if (script->hasUpdate_) {
        script->engineState().updateIndex = updaters_.size();
        updaters_.push_back(script);
        skipUpdate_.push_back(script->updateAsleep_ ? 1 : 0);
    }
    pendingCreate_.push_back(script);
}

void Engine::FlushCreates() {
    if (buildDepth_ > 0) return;
    for (size_t i = 0; i < pendingCreate_.size(); ++i) {
        Script* s = pendingCreate_[i];
        pendingCreate_[i] = nullptr;
        if (s) CreateScript(s);
    }
    pendingCreate_.clear();
}

void Engine::CreateScript(Script* s) {
    auto& st = s->engineState();
    if (st.created || s->object().isDestroyed()) return;
    if (!s->object().activeInHierarchy()) return;  // created on its first activation
    st.created = true;
    s->OnCreate();
    if (!st.started && !st.queuedStart && !s->object().isDestroyed()) QueueStart(*s);
}

void Engine::QueueStart(Script& s) {
    // Being started only lets a script's first-enable moment run and its updates begin: a class
    // that has neither is started at once, so laying a room queues only the scripts that care.
    if (!s.hasUpdate_ && !s.hasFirstEnable_) {
        s.engineState().started = true;
        return;
    }
    s.engineState().queuedStart = true;
    pendingStart_.push_back(&s);
}

void Engine::OnActiveChanged(SceneObject& object, bool nowActive) {
    if (nowActive) {
        for (auto& sp : object.scripts()) {
            Script* s = sp.get();
            auto& st = s->engineState();
            if (!st.created) {
                if (buildDepth_ > 0) {
                    pendingCreate_.push_back(s);
                } else {
                    CreateScript(s);
                }
            } else {
                s->OnEnable();
                if (!st.started && !st.queuedStart) QueueStart(*s);
            }
        }
        for (auto* m : modules_) m->OnObjectActivated(object);
    } else {
        for (auto& sp : object.scripts()) {
            Script* s = sp.get();
            StopRoutines(s, true, false);
            if (s->engineState().created) s->OnDisable();
        }
        for (auto* m : modules_) m->OnObjectDeactivated(object);
    }
}

void Engine::SetUpdateAsleep(Script& script, bool asleep) {
    if (!script.hasUpdate_ || script.engineState().destroyed) return;
    size_t i = script.engineState().updateIndex;
    if (i < updaters_.size() && updaters_[i] == &script) skipUpdate_[i] = asleep ? 1 : 0;
}

int Engine::LiveScriptCount() const {
    return static_cast<int>(std::count_if(scripts_.begin(), scripts_.end(), [](Script* s) { return s; }));
}

int Engine::UpdatingScriptCount() const {
    return static_cast<int>(std::count_if(updaters_.begin(), updaters_.end(), [](Script* s) { return s; }));
}

SceneObject* Engine::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroyRequested()) return r.get();
    return nullptr;
}

namespace {
SceneObject* FindIn(SceneObject* o, const std::string& name) {
    if (o->name() == name && !o->destroyRequested()) return o;
    for (auto& c : o->children())
        if (auto* f = FindIn(c.get(), name)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Engine::Find(const std::string& name) const {
    for (auto& r : roots_)
        if (auto* f = FindIn(r.get(), name)) return f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::RequestDestroy(SceneObject* object) {
    if (!object || object->destroyRequested()) return;
    object->EngineMarkDestroyRequested();
    destroyQueue_.push_back(object);
    for (auto* m : modules_) m->OnDestroyRequested(*object);
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destroys: keep going until the queue is empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        SceneObject* o = destroyQueue_[i];
        if (!o->isDestroyed()) DestroyNow(*o);
    }
    destroyQueue_.clear();
}

void Engine::DestroyNow(SceneObject& object) {
    bool wasActive = object.activeInHierarchy();
    // Children first, so that a parent's OnDestroy still sees a consistent (if emptied) subtree.
    std::vector<SceneObject*>& subtree = subtreeScratch_;  // kept between calls: no allocation
    subtree.clear();
    subtree.push_back(&object);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto& c : subtree[i]->children()) subtree.push_back(c.get());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        if (o->isDestroyed()) continue;
        for (auto& sp : o->scripts()) {
            Script* s = sp.get();
            StopRoutines(s, true, true);
            if (s->engineState().created) s->OnDestroy();
            StopRoutines(s, true, true);  // OnDestroy must not leave routines behind
            scripts_[s->engineState().registryIndex] = nullptr;
            if (s->hasUpdate_) {
                updaters_[s->engineState().updateIndex] = nullptr;
                skipUpdate_[s->engineState().updateIndex] = 1;
            }
            s->engineState().destroyed = true;
            ScriptSetChanged();
        }
        if (wasActive && o->activeInHierarchy())
            for (auto* m : modules_) m->OnObjectDeactivated(*o);
        o->EngineMarkDestroyed();
        for (auto* m : modules_) m->OnObjectDestroyed(*o);
        --liveObjects_;
        ++destroyedObjects_;
        ++pendingFrees_;
    }
    scriptsDirty_ = true;
    graveyard_.push_back(object.EngineDetach());
}

void Engine::FreeGraveyard() {
    // What was destroyed last frame joins the objects waiting to be freed.
    for (auto it = graveyardOld_.rbegin(); it != graveyardOld_.rend(); ++it)
        freeStack_.push_back(std::move(*it));
    graveyardOld_.clear();
    FreeSome();
    std::swap(graveyardOld_, graveyard_);
    if (scriptsDirty_) {
        std::erase(scripts_, nullptr);
        for (size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->engineState().registryIndex = i;
        size_t kept = 0;
        for (size_t i = 0; i < updaters_.size(); ++i) {
            Script* u = updaters_[i];
            if (!u) continue;
            u->engineState().updateIndex = kept;
            updaters_[kept] = u;
            skipUpdate_[kept] = skipUpdate_[i];
            ++kept;
        }
        updaters_.resize(kept);
        skipUpdate_.resize(kept);
        std::erase_if(pendingStart_, [](Script* s) { return !s || s->engineState().destroyed; });
        scriptsDirty_ = false;
    }
}

void Engine::FreeSome() {
    // Freeing a whole room at once (its objects, scripts, names and lists) would make the frame
    // after a room change the slowest of all. Destroyed objects are gone for the game already, so
    // their memory is given back a few objects per frame instead: a share of what waits, so that
    // nothing piles up, and at least a few. The order is the one of freeing a tree at once: an
    // object's scripts, then its children one after another, each with everything below it.
    size_t budget = kFreesPerFrame + pendingFrees_ / kFreeShare;
    while (budget > 0 && !freeStack_.empty()) {
        std::unique_ptr<SceneObject> o = std::move(freeStack_.back());
        freeStack_.pop_back();
        for (auto* m : modules_) m->OnObjectFreed(*o);
        o->scripts_.clear();
        auto& kids = o->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            (*it)->parent_ = nullptr;
            freeStack_.push_back(std::move(*it));
        }
        kids.clear();
        o.reset();
        if (pendingFrees_ > 0) --pendingFrees_;
        --budget;
    }
}

void Engine::FreeAllNow() {
    pendingFrees_ = SIZE_MAX / 2;  // a budget that covers every waiting object
    FreeSome();
    pendingFrees_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Scenes and templates

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    scenes_[name] = std::move(builder);
}

void Engine::RequestSceneLoad(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("SCENE: no scene named '" + name + "'");
        return;
    }
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        LoadSceneNow(name);
    }
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("SCENE: no scene named '" + name + "'");
        return;
    }
    DoSceneLoad(name);
}

void Engine::DoSceneLoad(const std::string& name) {
    std::vector<SceneObject*> doomed;
    for (auto& r : roots_)
        if (!r->survivesSceneLoad()) doomed.push_back(r.get());
    for (auto* o : doomed)
        if (!o->isDestroyed()) {
            o->EngineMarkDestroyRequested();
            DestroyNow(*o);
        }
    std::erase_if(destroyQueue_, [](SceneObject* o) { return o->isDestroyed(); });
    currentScene_ = name;
    ++buildDepth_;
    scenes_[name]();
    --buildDepth_;
    FlushCreates();
    for (auto* m : modules_) m->OnSceneLoaded();
}

void Engine::RegisterPrefab(const std::string& name, Prefab::Builder builder) {
    prefabs_[name] = std::move(builder);
}

Prefab Engine::FindPrefab(const std::string& name) const {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) return Prefab(name, nullptr);
    return Prefab(name, it->second);
}

// ---------------------------------------------------------------------------------------------
// Routines

void Engine::StartRoutine(Script* owner, Routine routine, bool survivesDeactivation) {
    if (!routine.Valid()) return;
    if (owner->object().isDestroyed() || (!survivesDeactivation && !owner->object().activeInHierarchy())) {
        Log::Error("SCENE: a routine cannot start on inactive object '" + owner->object().name() + "'");
        return;  // the Routine's destructor frees the coroutine
    }
    RoutineEntry e;
    e.owner = owner;
    e.handle = routine.Release();
    e.survivesDeactivation = survivesDeactivation;
    routines_.push_back(e);
    ++owner->engineState().routines;
    Resume(routines_.size() - 1);
}

void Engine::Resume(size_t index) {
    routines_[index].running = true;
    Routine::Handle h = routines_[index].handle;
    h.resume();
    // The vector may have grown during the step: look the entry up again.
    RoutineEntry& e = routines_[index];
    e.running = false;
    if (h.done() || e.dead) KillRoutine(e);
}

void Engine::KillRoutine(RoutineEntry& e) {
    // A routine that is not dead yet has a live owner: destroying a script stops its routines.
    if (!e.dead) --e.owner->engineState().routines;
    e.dead = true;
    if (e.running) return;  // destroyed when its step returns
    if (e.handle) {
        Routine::Handle h = e.handle;
        e.handle = {};
        h.destroy();
    }
}

void Engine::StopRoutines(Script* owner, bool routines, bool invokes) {
    // Most scripts never start one: destroying a room of them then costs no walk of the list.
    if (owner->engineState().routines == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.owner != owner || e.dead) continue;
        if (e.survivesDeactivation ? invokes : routines) KillRoutine(e);
    }
}

int Engine::LiveRoutineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

void Engine::RunRoutines() {
    const long long frame = FrameClock::frameCount;
    const float dt = FrameClock::deltaTime;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        auto& p = routines_[i].handle.promise();
        if (p.suspendFrame >= frame) continue;  // suspended this very frame
        bool ready = true;
        if (p.waitKind == Routine::WaitKind::Seconds) {
            p.waitLeft -= dt;
            ready = p.waitLeft <= kWaitEpsilon;
        }
        if (ready) Resume(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.running; });
}
