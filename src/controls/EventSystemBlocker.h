#pragma once

#include "platform/Script.h"

class SceneObject;

/// Shuts all UI input off for a moment (during animations), and switches it back on by itself after
/// 30 seconds in case nobody does. Put it on an object other than the UI input object, which it
/// deactivates.
class EventSystemBlocker : public Script {
public:
    /// The blocker of the app, set on creation.
    static inline EventSystemBlocker* instance = nullptr;

    SceneObject* eventSystemObject = nullptr;  // layout value: the object that delivers UI input
    float timeInDisable = 0;                   // seconds since input was shut off
    bool isBlock = false;                      // input is shut off

    static constexpr float maxTimeInDisable = 30;  // seconds before input comes back by itself

    /// Shuts UI input off and restarts the 30-second count.
    void DisableEventSystem();
    /// Switches UI input back on.
    void ActivateEventSystem();

    /// Creation: registers as the instance.
    void OnCreate() override;
    /// Each frame while blocked: count frame time, release after 30 seconds.
    void OnUpdate() override;
    void OnDestroy() override;
    ~EventSystemBlocker() override;
};
