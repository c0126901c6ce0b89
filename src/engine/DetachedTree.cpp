// Adopting a tree made ahead of time (SceneObject::CreateDetached): the engine learns of its
// objects and scripts only now, in the order they would have been created here and now.

#include "engine/Engine.h"

SceneObject* Engine::AdoptDetached(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    SceneObject* root = tree.get();
    if (!root->detached_) return root;  // never adopted twice
    root->detached_ = false;
    // Joined before it is linked, as Create() counts and registers an object before its scripts
    // are added; the links themselves call no script.
    JoinDetached(*root, parent ? parent->activeInHierarchy() : true);
    if (parent) {
        parent->EngineAdoptChild(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    return root;
}

void Engine::JoinDetached(SceneObject& object, bool parentActive) {
    object.detached_ = false;
    // A copy made outside the scene was active under its own root only; under an inactive parent
    // its scripts wait for their first activation, as the scripts of an object created there do.
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    ++liveObjects_;
    ++createdObjects_;
    for (auto& s : object.scripts_) OnScriptAttached(s.get());
    for (auto& c : object.children_) JoinDetached(*c, object.activeInHierarchy_);
}
