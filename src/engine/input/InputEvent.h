#pragma once

#include "platform/Vec2.h"
#include "platform/input/Input.h"

/// One raw input event, as a backend (or a test, or an input script) reports it to the
/// UiInputModule. Finger events carry a finger id that stays the same from down to up (the mouse
/// is finger 0) and the pointer's position in screen pixels (x right, y down from the top-left of
/// the window). A move of a finger that is not down is ignored, so a backend sends mouse motion
/// only while the button is held.
struct InputEvent {
    enum class Type { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };

    Type type = Type::FingerDown;
    int fingerId = 0;
    Vec2 position;                       // finger events only
    Input::Key key = Input::Key::Space;  // key events only

    static constexpr InputEvent Down(int finger, Vec2 p) {
        return {Type::FingerDown, finger, p, Input::Key::Space};
    }
    static constexpr InputEvent Move(int finger, Vec2 p) {
        return {Type::FingerMove, finger, p, Input::Key::Space};
    }
    static constexpr InputEvent Up(int finger, Vec2 p) {
        return {Type::FingerUp, finger, p, Input::Key::Space};
    }
    static constexpr InputEvent KeyDown(Input::Key k) { return {Type::KeyDown, 0, {}, k}; }
    static constexpr InputEvent KeyUp(Input::Key k) { return {Type::KeyUp, 0, {}, k}; }
};
