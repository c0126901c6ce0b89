#pragma once

#include "platform/Script.h"
#include "platform/Vec3.h"

class SceneObject;

/// The decorative stick knob: mirrors the cursor's motion at twice its rate inside an open square
/// around where the knob started. It is never re-centred.
class StickObserver : public Script {
public:
    float maxPosition = 20;                        // half-side of the knob's square (the knob's local units)
    SceneObject* cursorObj = nullptr;              // layout value: the cursor's object
    Vec3 lastPosCursor;                            // cursor position seen last frame; zero: none seen yet
    Vec3 basePos;                                  // the knob's local position at creation
    float maxX = 0, maxY = 0, minX = 0, minY = 0;  // exclusive bounds, fixed at creation

    /// Creation: the square around the knob's local position.
    void OnCreate() override;
    /// Each frame, paused or not: follow the cursor's motion since the last frame.
    void OnUpdate() override;
};
