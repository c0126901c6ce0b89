#pragma once

#include <memory>
#include <string>

#include "platform/Rect.h"
#include "platform/ui/Graphic.h"

class RuntimeTexture;

/// A texture drawn in its rectangle through a texture rectangle (uv, repeating): scrolling
/// backgrounds move `uvRect.x`.
class RawImage : public Graphic {
public:
    std::string texture;  // sprite asset name
    /// A texture written at run time (video, camera); when set it is shown instead of `texture`.
    std::shared_ptr<RuntimeTexture> runtimeTexture;
    Rect uvRect{0, 0, 1, 1};
    /// The texture repeats sideways at its own aspect ratio: the drawn uv width follows the
    /// rectangle's shape (uvRect.width is then ignored; x still scrolls in texture widths).
    bool keepTextureAspect = false;
};
