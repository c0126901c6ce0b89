#pragma once

#include "platform/Script.h"
#include "platform/Vec2.h"
#include "platform/ui/PointerHandler.h"

class Cursor;

/// The touch area that steers: each drag step moves the cursor by the finger's motion times
/// `sensitivity` (screen y runs down, the cursor's y up, so the vertical motion is mirrored). The first drag
/// event after a press, a release or a pause only takes the reference position. Drag events during a
/// tutorial's drag step report to the tutorial.
class AnalogController final : public Script, public PointerHandler {
public:
    Cursor* cursor = nullptr;   // layout value: the marker the drag moves
    float sensitivity = 0.04f;  // world units per screen pixel; times the stored setting after creation
    bool isControlled = false;  // a reference position is held
    Vec2 lastPosition;          // pointer position of the previous drag event (screen pixels)

    /// Creation: multiplies `sensitivity` once by the stored sensitivity setting (default 1).
    void OnCreate() override;
    /// A press changes nothing: the next drag event takes the reference.
    void OnPointerDown(const PointerEventData& e) override;
    /// One drag step.
    void OnDrag(const PointerEventData& e) override;
    /// Release: the reference is dropped.
    void OnPointerUp(const PointerEventData& e) override;
};
