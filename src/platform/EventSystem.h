#pragma once

#include "platform/Script.h"

/// The UI input object: while its SceneObject is active, pointer events reach the UI; when it
/// is deactivated, no UI element gets any pointer event. One per scene (the newest wins).
class EventSystem : public Script {
public:
    static EventSystem* current();
    void OnCreate() override;
    void OnDestroy() override;
};
