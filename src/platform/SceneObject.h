#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Script.h"
#include "platform/Vec3.h"

class Prefab;

/// An object of the scene tree: name, parent and children, a 2D transform (position, rotation
/// about z in degrees, scale), an active flag and attached scripts. Objects are created with
/// Create() or spawned from a Prefab with Instantiate(), and destroyed with Destroy(), which takes
/// effect at the end of the frame (children go with it). The scene owns root objects; an object
/// owns its children and its scripts.
class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Creates an active object under `parent` (nullptr: a root of the current scene).
    /// Scripts added to it get OnCreate at the next flush point (end of the outermost
    /// Instantiate or scene build, or the start of the next frame), so layout values can be set first.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    /// Spawns a copy of a template. With a position, the copy is placed there in world space.
    static SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr,
                                    std::optional<Vec3> worldPosition = std::nullopt,
                                    std::optional<float> worldRotation = std::nullopt);
    /// Marks the object and its children for destruction at the end of the frame.
    static void Destroy(SceneObject* object);

    /// An object outside the scene, for a copy made ahead of time in small steps: objects created
    /// under it (Create with it as parent) and scripts added to any of them are not yet known to
    /// the engine and get no moments; nothing can see or touch them. Adopt() puts the tree into
    /// the scene as if every object and script had been created then, in the tree's order.
    /// A tree that is never adopted is simply deleted.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    /// Puts a detached tree under `parent` (nullptr: a root of the current scene). Its scripts get
    /// OnCreate at the next flush point, as for Create().
    static SceneObject* Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent);
    /// True while the object belongs to a detached tree.
    bool detached() const { return detached_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    /// Moves the object under another parent (nullptr: scene root), keeping its world transform
    /// when `keepWorld` is set.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    /// First child with that name, or nullptr.
    SceneObject* FindChild(std::string_view childName) const;
    /// Keeps room for `count` children, so that objects joining it during play (a drone entering
    /// the character's space) do not grow the list in the middle of a frame.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    /// Keeps room for `count` scripts, so that a builder adding several does not grow the list
    /// one script at a time.
    void ReserveScripts(size_t count) { scripts_.reserve(count); }

    // Transform. Rotation is in degrees about z, counter-clockwise.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        LocalTransformChanged();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        LocalTransformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        LocalTransformChanged();
    }
    Vec3 worldPosition() const;
    void SetWorldPosition(Vec3 p);
    float worldRotation() const;
    void SetWorldRotation(float degrees);
    /// Product of the scales up the hierarchy (x and y).
    Vec3 worldScale() const;
    /// Maps a point from this object's local space to world space, and back.
    Vec3 LocalToWorld(Vec3 p) const;
    Vec3 WorldToLocal(Vec3 p) const;
    /// Raised by every transform change and never cleared by the engine; starts true.
    bool hasChanged = true;
    /// Grows with every change of this object's or a parent's transform (and re-parenting): a
    /// world position worked out while this read T is still right while it reads T.
    uint64_t worldTransformStamp() const {
        uint64_t t = 0;
        for (const SceneObject* o = this; o; o = o->parent_)
            t = o->transformStamp_ > t ? o->transformStamp_ : t;
        return t;
    }

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Scripts.
    template <typename T, typename... A>
    T* AddScript(A&&... args) {
        auto script = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = script.get();
        // A class that declares OnUpdate itself or in a base below Script names its own member
        // here; one that never does names Script's empty step and needs no call each frame. Known
        // at compile time from the class, so an override that also calls the base keeps updating.
        constexpr bool updates = !std::is_same_v<decltype(&T::OnUpdate), void (Script::*)()>;
        // Likewise for the first-enable moment: a class with neither needs no start at all.
        constexpr bool firstEnables = !std::is_same_v<decltype(&T::OnFirstEnable), void (Script::*)()>;
        Attach(std::move(script), updates, firstEnables);
        return raw;
    }
    template <typename T>
    T* GetScript() const {
        for (auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Searches this object, then its children depth-first (active or not).
    template <typename T>
    T* GetScriptInChildren() const {
        if (auto* t = GetScript<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->GetScriptInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetScriptsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
        for (auto& c : children_) c->GetScriptsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }

    // Lifetime.
    /// Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return survives_; }
    /// True from the moment Destroy() was called.
    bool destroyRequested() const { return destroyRequested_; }
    /// True once the engine has destroyed it (OnDestroy ran); memory is freed a frame later.
    bool isDestroyed() const { return destroyed_; }
    /// Flag that turns false when the object is destroyed; for weak references.
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

private:
    // The engine's side of the object: only the engine makes, re-roots and destroys objects.
    friend class Engine;
    friend class ContactSystem;
    friend class Script;
    explicit SceneObject(std::string name);
    /// `updates`, `firstEnables`: the script's class has an update step, a first-enable moment of
    /// its own (see AddScript).
    void Attach(std::unique_ptr<Script> script, bool updates, bool firstEnables);
    void EngineMarkDestroyRequested() { destroyRequested_ = true; }
    void EngineMarkDestroyed();
    std::unique_ptr<SceneObject> EngineDetach();
    void EngineRefreshActive(bool parentActive);
    void EngineAdoptChild(std::unique_ptr<SceneObject> child);
    static inline uint64_t transformClock_ = 0;  // counts transform changes of every object
    /// Adds `delta` to the count of scripts asleep until a move, here and on every parent.
    void EngineCountMoveSleepers(int delta);
    /// Wakes the scripts of this object and its children that sleep until a move.
    void WakeMoveSleepers();
    /// What a change of the local transform tells: the frame's changed flag and stamp, the
    /// scripts asleep until a move, the contact module's boxes on and below the object.
    void LocalTransformChanged() {
        hasChanged = true;
        transformStamp_ = ++transformClock_;
        if (moveSleepers_ != 0) WakeMoveSleepers();
        if (contactBoxes_ != 0 && contactEpoch_ != contactClock_) NoteBoxesMoved();
    }
    /// Tells the contact module that the boxes on and below this object moved.
    void NoteBoxesMoved();
    /// Counts the contact module's phases: an object already noted in this one is not noted again.
    static inline uint64_t contactClock_ = 1;

    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Script>> scripts_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool detached_ = false;        // made ahead of time, not yet in the scene (CreateDetached)
    uint64_t transformStamp_ = 0;  // transformClock_ at the last change of the local transform
    uint32_t moveSleepers_ = 0;    // scripts asleep until a move, on this object and below it
    uint32_t contactBoxes_ = 0;    // colliders known to the contact module, on this object and below
    uint64_t contactEpoch_ = 0;    // contactClock_ when its boxes were last noted as moved
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
