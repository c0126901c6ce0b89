/*
 * Translates SDL mouse, touch and key events into calls on a UiInputModule, with positions in
 * drawable pixels. Mouse positions arrive in window coordinates and are scaled, while touch
 * positions arrive as fractions of the window and are multiplied by the screen size. The held
 * button and the finger map persist between calls, so moves and releases without a known press are
 * dropped.
 */
#include "backends/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/UiInputModule.h"

int SdlInput::FingerId(int64_t sdlFinger, bool allocate) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Ids are reused once every finger is up, so they stay small over a long session.
    if (fingers_.empty()) nextFinger_ = 1;
    // With ids 1 and 2 down, lifting 1 and touching again gives 3, not 1, because 2 still holds
    // the map open.
    return fingers_[sdlFinger] = nextFinger_++;
}

bool SdlInput::Handle(const SDL_Event& e, UiInputModule& module, Vec2 screen, Vec2 window) {
    // A 2560-pixel drawable in a 1280-wide window gives sx = 2, so a click at x = 100 lands at
    // 200; a zero window size falls back to 1.
    float sx = window.x > 0 ? screen.x / window.x : 1.0f;
    float sy = window.y > 0 ? screen.y / window.y : 1.0f;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Ignored input still returns true, since the result says what kind of event it was,
            // not whether it was used.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = true;
            module.PushDown(0, {e.button.x * sx, e.button.y * sy});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            module.PushMove(0, {e.motion.x * sx, e.motion.y * sy});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return true;
            mouseDown_ = false;
            module.PushUp(0, {e.button.x * sx, e.button.y * sy});
            return true;
        case SDL_FINGERDOWN:
            module.PushDown(FingerId(e.tfinger.fingerId, true),
                            {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
            return true;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) module.PushMove(id, {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) return true;
            module.PushUp(id, {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
            fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Drops the auto-repeat of a held key, so one press pushes one key down.
            if (e.key.repeat) return true;
            SDL_Keycode k = e.key.keysym.sym;
            Input::Key key;
            if (k == SDLK_SPACE)
                key = Input::Key::Space;
            else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                key = Input::Key::Escape;
            else
                return true;
            if (e.type == SDL_KEYDOWN)
                module.PushKeyDown(key);
            else
                module.PushKeyUp(key);
            return true;
        }
        default:
            return false;
    }
}
