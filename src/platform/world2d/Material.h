#pragma once

#include <string>

/// A material shared by mesh renderers: changing its texture changes every renderer using it.
struct Material {
    std::string mainTexture;  // sprite asset name
};
