#pragma once

#include "platform/Vec2.h"

/// A UI pointer event. Positions are screen pixels, x right, y down from the top-left.
struct PointerEventData {
    int pointerId = 0;   // finger id (the mouse is finger 0)
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // motion since the previous event of this pointer
    Vec2 pressPosition;  // where the press started
};
