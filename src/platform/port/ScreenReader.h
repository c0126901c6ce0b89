#pragma once

#include "platform/Rect.h"
#include "platform/RuntimeTexture.h"

/// Reads back the pixels of the frame the renderer drew last (after drawing, before the next).
class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    /// Copies the screen pixels of `area` (pixels, x, y the upper-left corner, y down) into `into`
    /// at (0, 0); `into` keeps its size and format, and the part of `area` off the screen stays black.
    /// False (one log line) when nothing was drawn yet or the read fails.
    virtual bool ReadPixels(Rect area, RuntimeTexture& into) = 0;

    /// The reader the game uses (set by the backend once it renders, and by test fixtures).
    static ScreenReader* Current() { return current_; }
    static void SetCurrent(ScreenReader* reader) { current_ = reader; }

private:
    static inline ScreenReader* current_ = nullptr;
};
