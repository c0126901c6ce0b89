#pragma once

#include <memory>

#include "platform/Rect.h"
#include "platform/RuntimeTexture.h"
#include "platform/Script.h"

class RectTransform;

/// Captures the part of the screen that lies under a photo frame: the frame `_mask` over the
/// displayed photo `_photo`, clipped to the photo's size.
class ScreenshotCapture : public Script {
public:
    RectTransform* _photo = nullptr;  // the displayed photo
    RectTransform* _mask = nullptr;   // the visible frame over it

    /// A new RGB24 texture of the screen pixels under the frame, read from the frame drawn last
    /// (call it once the frame has been rendered). None, with a log line, without both
    /// rectangles or a screen reader.
    std::shared_ptr<RuntimeTexture> GetTexture();
    /// The captured screen rectangle (pixels, x, y the upper-left corner, y down): centred on the
    /// frame, the smaller of the photo's and the frame's sizes, both scaled as the photo is.
    Rect GetSourceArea() const;
};
