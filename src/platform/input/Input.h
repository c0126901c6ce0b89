#pragma once

#include "platform/Vec2.h"

/// Touches and keys of the current frame, as the backend reported them (the input module turns
/// the raw events into this state at the start of each frame). The mouse counts as one finger on
/// the desktop. Without an input module installed there are no touches and no keys.
class Input {
public:
    enum class Key { Space, Escape };  // Escape is also the Android back key
    enum class TouchPhase { Began, Moved, Stationary, Ended };

    struct Touch {
        int fingerId = 0;
        Vec2 position;                         // screen pixels, y down
        Vec2 deltaPosition;                    // motion since the last frame
        TouchPhase phase = TouchPhase::Began;  // Ended: lifted during this frame (gone next frame)
    };

    /// Fingers down this frame, in the order they went down, including those lifted during this
    /// frame (only the first counts while multi-touch is off).
    static int touchCount();
    /// Touch `index` (0 .. touchCount()-1); an index outside that is logged and gives a default.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    /// Off: only the finger that was down first counts (the others are ignored until they lift,
    /// by the touch list and by the UI alike). On by default; stays as last set.
    static void SetMultiTouchEnabled(bool on);
    /// The key went down during this frame.
    static bool GetKeyDown(Key key);
    /// The key is held in this frame (also when it went down and up within the frame).
    static bool GetKey(Key key);
};
