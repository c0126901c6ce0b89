#pragma once

#include <string>

#include "platform/Prefab.h"
#include "platform/SceneObject.h"

/// The one live copy of a service script (`Sound`, `AdMobADS`, `Leaderboard`, `Notification`, `DebugScreen`):
/// spawned from its registered template on first use, kept over scene loads, and any later copy
/// destroys itself on creation. Each service keeps its own `instance()` and calls these.
template <typename T>
class SingleInstance {
public:
    /// The live copy; spawns the template registered as `prefabName` (or `fallback` when none is
    /// registered) when there is none. Null when the template makes no T.
    static T* Get(const std::string& prefabName, const Prefab& fallback = Prefab()) {
        if (current_) return current_;
        Prefab prefab = Prefab::Find(prefabName);
        if (!prefab.valid()) prefab = fallback;
        SceneObject* root = SceneObject::Instantiate(prefab);
        // Spawned while a scene is being built, the copy is created only when the build ends:
        // register it now so the accessor never returns null.
        if (!current_ && root) current_ = root->GetScriptInChildren<T>();
        return current_;
    }

    /// The live copy, without spawning one.
    static T* Peek() { return current_; }

    /// For the service's creation: true when `self` is the first copy (now registered and kept
    /// over scene loads); false for a later copy, which is destroyed.
    static bool Claim(T& self) {
        if (current_ && current_ != &self) {
            SceneObject::Destroy(&self.object());
            return false;
        }
        current_ = &self;
        self.object().DontDestroyOnLoad();
        return true;
    }

    /// For the service's destruction: forgets `self` when it is the registered copy.
    static void Release(const T& self) {
        if (current_ == &self) current_ = nullptr;
    }

private:
    static inline T* current_ = nullptr;
};
