#pragma once

#include "platform/Script.h"

class PauseWindow;

/// The desktop's Escape key opens and closes the pause window during a run. It opens the pause
/// only while nothing else holds the run (death, the continue offer, the tutorial); on a phone
/// the back key keeps its own meaning.
class PauseKey : public Script {
public:
    PauseWindow* pause = nullptr;  // layout value

    /// Each frame on the desktop: Escape closes an open (or opening) pause window, opens a hidden
    /// one while the run is not paused, and reopens one that is closing.
    void OnUpdate() override;
};
