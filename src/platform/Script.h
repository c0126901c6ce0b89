#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/Routine.h"

class SceneObject;
class Collider;

/// Behaviour attached to one SceneObject. The moments run in this order:
///   OnCreate       once, when the object is first active after it and its template were built
///   OnFirstEnable  once, before the first OnUpdate; for a loaded scene, after every object's OnCreate
///   OnUpdate       each frame while the script is enabled and its object is active in the hierarchy
///   OnEnable       each time the object becomes active again after having been inactive
///   OnDisable      each time the object stops being active in the hierarchy (its routines are stopped)
///   OnDestroy      once, when the object is destroyed (at the end of the frame that asked for it)
/// Trigger contacts arrive between the routine phase and the destroy phase of a frame.
class Script {
public:
    virtual ~Script();

    virtual void OnCreate() {}
    virtual void OnFirstEnable() {}
    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}

    SceneObject& object() const { return *object_; }
    /// Scripts with enabled false get no OnUpdate (colliders use it to switch their box off).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this script; its first step runs inside this call.
    /// Starting a routine on an inactive object is refused with a log line (nothing runs).
    void StartRoutine(Routine routine);
    /// Stops every routine of this script (also the one that is running, once it suspends).
    void StopAllRoutines();
    /// Calls `fn` after `firstDelay` seconds and then every `interval` seconds of frame time,
    /// until the script is destroyed or CancelInvoke() is called. Not stopped by deactivation.
    void InvokeRepeating(std::function<void()> fn, float firstDelay, float interval);
    void CancelInvoke();

    /// Wraps a member call so that it does nothing once this script's object is destroyed:
    /// for callbacks handed to long-lived services (ads, leaderboard).
    template <typename T, typename... Args>
    std::function<void(Args...)> Bind(void (T::*method)(Args...)) {
        std::weak_ptr<bool> alive = aliveToken();
        T* self = static_cast<T*>(this);
        return [alive, self, method](Args... args) {
            auto a = alive.lock();
            if (a && *a) (self->*method)(std::forward<Args>(args)...);
        };
    }

    /// Shared flag that turns false when the object is destroyed.
    std::shared_ptr<bool> aliveToken() const;

protected:
    /// Takes the script off the frame's update pass until WakeUpdate(); it keeps its place in the
    /// update order. For a script whose OnUpdate has nothing to do until something it hears of
    /// (a call of its own class) gives it work: a sleeping script costs the frame nothing.
    void SleepUpdate();
    /// As SleepUpdate(), and also woken when its object or a parent is moved, turned, scaled or
    /// re-parented: for a script whose OnUpdate follows the object's world transform.
    void SleepUpdateUntilMoved();
    /// Back on the update pass from the next script visited on (this frame, if its turn is still to
    /// come). Nothing happens when it is awake.
    void WakeUpdate();
    bool updateAsleep() const { return updateAsleep_; }

private:
    // The engine's bookkeeping of the script's life, read and written only by the engine and its
    // modules.
    friend class SceneObject;
    friend class Engine;
    friend class ContactSystem;
    friend class Collider;
    struct EngineState {
        bool created = false;
        bool started = false;
        bool queuedStart = false;
        bool destroyed = false;
        size_t registryIndex = 0;
        size_t updateIndex = 0;  // place in the engine's update list (scripts with an update step)
        uint32_t routines = 0;   // routines (and repeating timers) of this script not yet stopped
    };
    EngineState& engineState() { return state_; }
    const EngineState& engineState() const { return state_; }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool hasUpdate_ = true;       // its class overrides OnUpdate: it is on the engine's update list
    bool hasFirstEnable_ = true;  // its class overrides OnFirstEnable
    bool updateAsleep_ = false;   // off the update pass (SleepUpdate)
    bool wakesOnMove_ = false;    // ... until its object or a parent moves (counted on the objects)
    bool contactBox_ = false;     // a Collider: the contact module hears when it is switched
    EngineState state_;
};
