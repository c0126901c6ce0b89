#pragma once

#include <string>
#include <string_view>

#include "platform/Vec2.h"

/// The natural size of each UI sprite in canvas units, for Image::SetNativeSize. The asset loader
/// (or the renderer, once it has read a sprite) registers sizes; an unknown sprite is 100 × 100.
class SpriteSizes {
public:
    static constexpr Vec2 kDefaultSize{100, 100};

    static void Set(std::string_view sprite, Vec2 size);
    static Vec2 Get(std::string_view sprite);
    static bool Has(std::string_view sprite);
    static void Clear();
};
