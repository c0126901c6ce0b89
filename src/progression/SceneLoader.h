#pragma once

#include <string>

#include "platform/Script.h"

/// Loads a scene by name, replacing the current one; bound to buttons.
class SceneLoader : public Script {
public:
    void Load(const std::string& nameScene);
};
