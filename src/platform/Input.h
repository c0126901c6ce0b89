#pragma once

#include "platform/Vec2.h"

/// Touches and keys of the current frame, as the backend reported them. The mouse counts as one
/// finger on the desktop.
class Input {
public:
    enum class Key { Space, Escape };
    enum class TouchPhase { Began, Moved, Stationary, Ended };

    struct Touch {
        int fingerId = 0;
        Vec2 position;       // screen pixels, y down
        Vec2 deltaPosition;  // motion since the last frame
        TouchPhase phase = TouchPhase::Began;
    };

    /// Fingers down this frame (only the first counts while multi-touch is off).
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    /// The key went down during this frame.
    static bool GetKeyDown(Key key);
    /// The key is held in this frame.
    static bool GetKey(Key key);
};
