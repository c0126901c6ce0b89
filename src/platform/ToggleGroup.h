#pragma once

#include <vector>

#include "platform/Script.h"

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is on.
class ToggleGroup : public Script {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// A member was switched on: every other member goes off.
    void NotifyToggleOn(Toggle* t);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};
