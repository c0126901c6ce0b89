#pragma once

class SceneObject;

/// A subsystem that plugs into the frame loop (input routing, trigger contacts, rendering
/// queues). Every hook defaults to nothing. Hooks never run inside a loop over objects.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Frame step 1: turn this frame's input into events.
    virtual void OnInputPhase() {}
    /// Frame step 4: trigger contacts.
    virtual void OnContactPhase() {}
    /// An object became active in the hierarchy again (its scripts' OnEnable has run).
    virtual void OnObjectActivated(SceneObject& /*object*/) {}
    /// An object stopped being active in the hierarchy (deactivated, or destroyed).
    virtual void OnObjectDeactivated(SceneObject& /*object*/) {}
    /// Destroy() was called on the object: it and its children go at the end of the frame.
    virtual void OnDestroyRequested(SceneObject& /*object*/) {}
    /// The object's OnDestroy has run; its memory stays valid until the end of the next frame.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
    /// The object's memory is about to be freed: drop every pointer to it.
    virtual void OnObjectFreed(SceneObject& /*object*/) {}
    /// A scene was loaded (after the previous scene's objects were destroyed).
    virtual void OnSceneLoaded() {}
};
