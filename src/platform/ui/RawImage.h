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
    /// The texture repeats sideways at its own aspect ratio: the drawn uv width follows the
    /// rectangle's shape (uvRect.width is then ignored; x still scrolls in texture widths).
    bool keepTextureAspect = false;
};
