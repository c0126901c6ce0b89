#pragma once

#include <functional>
#include <string>

/// Scenes by name. Loading a scene destroys every root object of the previous scene except
/// those marked to survive, then builds the new one; every object's OnCreate runs before any
/// OnFirstEnable. A load requested during a frame happens at the end of that frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    /// Requests the load; unknown names are logged and ignored.
    static void Load(const std::string& name);
    static const std::string& CurrentName();
};
