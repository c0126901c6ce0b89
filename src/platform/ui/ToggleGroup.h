#pragma once

#include <vector>

#include "platform/Script.h"

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, a player cannot switch the one
/// that is on off (only switching another on moves the choice).
class ToggleGroup : public Script {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// A member was switched on: every other member goes off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

private:
    void ReleaseAll();
    std::vector<Toggle*> toggles_;
};
