#pragma once

#include <cstdint>
#include <map>

#include "platform/Vec2.h"

union SDL_Event;
class UiInputModule;

/// Turns SDL's input events into the UI toolkit's raw input events: the mouse acts as finger 0
/// (press, drag while held, release), touch-screen fingers get ids from 1 on, space is Space and
/// escape or the Android back key is Escape. SDL also synthesises mouse events from touches; those
/// are ignored, so a touch is never counted twice.
class SdlInput {
public:
    /// Handles one event; returns true when it was an input event. `screen` is the drawable size
    /// in pixels, `window` the window size in SDL's window coordinates (they differ on high-DPI
    /// screens).
    bool Handle(const SDL_Event& event, UiInputModule& module, Vec2 screen, Vec2 window);

private:
    int FingerId(int64_t sdlFinger, bool allocate);

    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> our finger id
    int nextFinger_ = 1;
};
