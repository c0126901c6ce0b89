/*
 * Implements a tree of objects in which a parent owns its children and the roots sit in the
 * Engine's root list. World transforms are computed by walking the parent chain on each call,
 * while activity is cached in activeInHierarchy_ and pushed down by EngineRefreshActive. Moving a
 * node goes through EngineDetach and then EngineAdoptChild or the root list; on the way the
 * per-subtree counts moveSleepers_ and contactBoxes_ are taken off the old ancestors and added to
 * the new ones.
 */
#include "platform/SceneObject.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Prefab.h"

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns v about the z axis and leaves z alone: {1, 0} by 90 degrees gives about {0, 1}. Unrotated
// objects skip the sine and cosine.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// The alive flag drops first, so a token holder already sees the object as dead while its scripts
// and children are torn down.
SceneObject::~SceneObject() {
    *alive_ = false;
    // Scripts die before children, children before this object's storage.
    scripts_.clear();
    children_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

SceneObject* SceneObject::Instantiate(const Prefab& prefab, SceneObject* parent,
                                      std::optional<Vec3> worldPosition, std::optional<float> worldRotation) {
    return Engine::Get().Instantiate(prefab, parent, worldPosition, worldRotation);
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) Engine::Get().RequestDestroy(object);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    std::unique_ptr<SceneObject> tree(new SceneObject(std::move(name)));
    // While this is set, Attach and EngineRefreshActive do not announce the tree's scripts to the
    // engine.
    tree->detached_ = true;
    if (Engine::Exists()) Engine::Get().CountMadeAhead();
    return tree;
}

SceneObject* SceneObject::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    return tree ? Engine::Get().AdoptDetached(std::move(tree), parent) : nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (moveSleepers_ != 0) WakeMoveSleepers();  // the world transform may change
    // Read before EngineDetach clears parent_, since both values depend on the old parent chain.
    Vec3 wp = worldPosition();
    float wr = worldRotation();
    std::unique_ptr<SceneObject> self = EngineDetach();
    if (newParent) {
        newParent->EngineAdoptChild(std::move(self));
    } else {
        // Re-root through the engine's root list.
        parent_ = nullptr;
        Engine::Get().rootList().push_back(std::move(self));
    }
    // Only position and rotation are restored; the local scale stays as it was, so the world scale
    // follows the new parent.
    if (keepWorld) {
        SetWorldPosition(wp);
        SetWorldRotation(wr);
    }
    hasChanged = true;
    transformStamp_ = ++transformClock_;
    if (contactBoxes_ != 0) NoteBoxesMoved();  // a new parent: a new world transform and activity
    bool parentActive = parent_ ? parent_->activeInHierarchy() : true;
    EngineRefreshActive(parentActive);
}

// Looks at direct children only and returns the first match in list order, or null.
SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name() == childName) return c.get();
    return nullptr;
}

// Multiplies the scales axis by axis and ignores rotation, so a parent's x factor applies to the
// child's x even if the child is turned.
Vec3 SceneObject::worldScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// The sum is not wrapped: 350 degrees under a parent at 20 gives 370.
float SceneObject::worldRotation() const {
    float r = localRotation_;
    for (const SceneObject* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

// Applies scale, then rotation, then position at each level, going up. With scale 2, rotation 90
// and position {10, 0}, the point {1, 0} becomes {2, 0}, then {0, 2}, then {10, 2}.
Vec3 SceneObject::LocalToWorld(Vec3 p) const {
    const SceneObject* o = this;
    while (o) {
        Vec3 s = o->localScale_;
        p = Rotate({p.x * s.x, p.y * s.y, p.z * s.z}, o->localRotation_) + o->localPosition_;
        o = o->parent_;
    }
    return p;
}

Vec3 SceneObject::WorldToLocal(Vec3 p) const {
    // Undo the parents' transforms first (recursively: no allocation in the frame loop), then ours.
    if (parent_) p = parent_->WorldToLocal(p);
    // The reverse order of LocalToWorld: {10, 2} goes back through {0, 2} and {2, 0} to {1, 0}. An
    // axis scaled by zero cannot be undone and yields 0 instead of a division by zero.
    p = Rotate(p - localPosition_, -localRotation_);
    Vec3 s = localScale_;
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

// The local position is in the parent's space, so the object's own scale and rotation play no
// part.
Vec3 SceneObject::worldPosition() const {
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void SceneObject::SetWorldPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(p) : p);
}

void SceneObject::SetWorldRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->worldRotation() : degrees);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy() : true;
    EngineRefreshActive(parentActive);
}

// The cached state is updated before the engine is told, so callbacks see the new value, and a
// node is handled before its children. The child count is read anew on each pass, so children
// appended by a callback are visited too.
void SceneObject::EngineRefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // A detached tree's scripts are not known to the engine yet: they get their moments once adopted.
    const bool tell = changed && !detached_ && Engine::Exists();
    if (tell && !now) Engine::Get().OnActiveChanged(*this, false);
    if (tell && now) Engine::Get().OnActiveChanged(*this, true);
    // Children follow; copy the list since a script's moment may spawn children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->EngineRefreshActive(activeInHierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Script> script, bool updates, bool firstEnables) {
    // The back pointer and flags are set before the engine hears of the script.
    script->object_ = this;
    script->hasUpdate_ = updates;
    script->hasFirstEnable_ = firstEnables;
    Script* raw = script.get();
    scripts_.push_back(std::move(script));
    if (!detached_) {
        Engine::Get().OnScriptAttached(raw);
    } else if (Engine::Exists()) {
        Engine::Get().CountMadeAhead();  // a detached tree's scripts join when it is adopted
    }
}

void SceneObject::DontDestroyOnLoad() {
    // A child is owned by its parent and would die with it, so it becomes a root first.
    if (parent_) SetParent(nullptr, true);
    survives_ = true;
}

// Only flips flags on this one node; its storage, scripts and children remain until the owner lets
// go. From here EngineRefreshActive can no longer make it active.
void SceneObject::EngineMarkDestroyed() {
    destroyed_ = true;
    destroyRequested_ = true;
    *alive_ = false;
    activeInHierarchy_ = false;
}

std::unique_ptr<SceneObject> SceneObject::EngineDetach() {
    std::vector<std::unique_ptr<SceneObject>>* list =
        parent_ ? &parent_->children_ : &Engine::Get().rootList();
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out first, because erasing a list entry that still owned this
            // object would delete it.
            std::unique_ptr<SceneObject> self = std::move(*it);
            list->erase(it);
            // Must run while parent_ still leads to the old ancestors. The node keeps its own
            // counts, so EngineAdoptChild can add them elsewhere: an ancestor with 5 sleepers
            // losing a subtree of 3 keeps 2.
            if (moveSleepers_ != 0)
                for (SceneObject* p = parent_; p; p = p->parent_) p->moveSleepers_ -= moveSleepers_;
            if (contactBoxes_ != 0)
                for (SceneObject* p = parent_; p; p = p->parent_) p->contactBoxes_ -= contactBoxes_;
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void SceneObject::EngineAdoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    if (child->moveSleepers_ != 0)
        for (SceneObject* p = this; p; p = p->parent_) p->moveSleepers_ += child->moveSleepers_;
    if (child->contactBoxes_ != 0)
        for (SceneObject* p = this; p; p = p->parent_) p->contactBoxes_ += child->contactBoxes_;
    child->activeInHierarchy_ = activeInHierarchy_ && child->activeSelf_;
    children_.push_back(std::move(child));
}

// Counts on this node and every ancestor, so zero means that no script in the whole subtree waits
// for a move and the subtree can be skipped.
void SceneObject::EngineCountMoveSleepers(int delta) {
    for (SceneObject* o = this; o; o = o->parent_)
        o->moveSleepers_ = static_cast<uint32_t>(static_cast<int64_t>(o->moveSleepers_) + delta);
}

void SceneObject::WakeMoveSleepers() {
    // Waking lowers the counts on the way up, so each list is read by index and each child's count
    // is looked at before its turn.
    for (size_t i = 0; i < scripts_.size() && moveSleepers_ != 0; ++i)
        if (scripts_[i]->wakesOnMove_) scripts_[i]->WakeUpdate();
    for (size_t i = 0; i < children_.size() && moveSleepers_ != 0; ++i)
        if (children_[i]->moveSleepers_ != 0) children_[i]->WakeMoveSleepers();
}

// Without a current ContactSystem there is nothing to mark.
void SceneObject::NoteBoxesMoved() {
    if (ContactSystem* cs = ContactSystem::Current()) cs->MarkSubtreeChanged(*this);
}
