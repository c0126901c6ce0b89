/*
 * Answers touch and key queries from the newest live UiInputModule, as of what that module has
 * applied so far. Without a module there are no touches and no keys.
 */
#include "platform/input/Input.h"

#include <string>

#include "engine/input/UiInputModule.h"
#include "platform/Log.h"

namespace {
bool gMultiTouch = true;
}

int Input::touchCount() {
    UiInputModule* m = UiInputModule::Current();
    return m ? static_cast<int>(m->touches().size()) : 0;
}

Input::Touch Input::GetTouch(int index) {
    UiInputModule* m = UiInputModule::Current();
    int count = touchCount();
    // Valid indexes run from 0 to count - 1: with 2 touches, index 2 logs an error and returns a
    // default touch.
    if (!m || index < 0 || index >= count) {
        Log::Error("INPUT: GetTouch(" + std::to_string(index) + ") with " + std::to_string(count) +
                   " touches");
        return {};
    }
    return m->touches()[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return gMultiTouch;
}

void Input::SetMultiTouchEnabled(bool on) {
    // Extra fingers already down are dropped when the module begins its next frame.
    gMultiTouch = on;
}

bool Input::GetKeyDown(Key key) {
    UiInputModule* m = UiInputModule::Current();
    return m && m->keyDown(key);
}

bool Input::GetKey(Key key) {
    UiInputModule* m = UiInputModule::Current();
    return m && m->keyHeld(key);
}
