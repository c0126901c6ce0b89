#pragma once

#include "platform/Script.h"

class ADSWindow;
class Text;

/// The whole seconds left of the continue offer's countdown, shown in its ring ("6" when it
/// opens, "1" in its last second, "0" as it closes).
class ContinueCountdown : public Script {
public:
    ADSWindow* offer = nullptr;  // layout value
    Text* label = nullptr;       // layout value

    /// Each frame: the label shows the seconds left, rounded up.
    void OnUpdate() override;

private:
    int shown_ = -1;
};
