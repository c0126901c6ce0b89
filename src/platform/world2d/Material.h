#pragma once

#include <memory>
#include <string>

class RuntimeTexture;

/// A material shared by mesh renderers: changing its texture changes every renderer using it.
struct Material {
    std::string mainTexture;  // sprite asset name
    /// A texture written at run time (video, camera); when set it is drawn instead of `mainTexture`.
    std::shared_ptr<RuntimeTexture> runtimeTexture;
};
