#pragma once

#include <string>

#include "platform/Script.h"

class SceneObject;
class Text;

/// An on-screen text log that survives scene loads; one per app, spawned from the "Debug" template.
class DebugScreen : public Script {
public:
    Text* log = nullptr;  // layout value: the label that collects the lines

    /// The overlay; spawns the "Debug" template when there is none.
    static DebugScreen* instance();
    /// Whether the overlay is up (screens show their diagnostics only then); spawns nothing.
    static bool Exists();
    /// Appends `info` and a line break to the label.
    void Log(const std::string& info);

    /// Creation: a second copy destroys itself; the first registers, is named "Debug" and survives loads.
    void OnCreate() override;
    void OnDestroy() override;
    ~DebugScreen() override;
};
