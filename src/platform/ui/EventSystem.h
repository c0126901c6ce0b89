#pragma once

#include "platform/Script.h"

/// The UI input object: while its SceneObject is active, pointer events reach the UI; when it
/// is deactivated, no UI element gets any pointer event (a press in progress is dropped: its
/// element gets no drag, release or click). Without any EventSystem the UI gets no pointer
/// events either, so every scene with UI needs one. One per scene (the newest wins).
class EventSystem : public Script {
public:
    /// The newest created, not destroyed EventSystem, or nullptr.
    static EventSystem* current();
    /// Whether UI pointer events are delivered now: the current EventSystem is active and enabled.
    static bool Delivering();

    void OnCreate() override;
    void OnDestroy() override;
    ~EventSystem() override;
};
