#pragma once

#include <string>

#include "platform/Rect.h"
#include "platform/ui/Graphic.h"

/// A texture drawn in its rectangle through a texture rectangle (uv, repeating): scrolling
/// backgrounds move `uvRect.x`.
class RawImage : public Graphic {
public:
    std::string texture;  // sprite asset name
    Rect uvRect{0, 0, 1, 1};
};
