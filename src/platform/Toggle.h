#pragma once

#include <functional>

#include "platform/PointerHandler.h"
#include "platform/Script.h"

class Graphic;
class ToggleGroup;

/// An on/off switch; a click flips it (in a group, a click on the one that is on keeps it on).
class Toggle : public Script, public PointerHandler {
public:
    Graphic* checkmark = nullptr;  // shown while on (layout value)
    ToggleGroup* group = nullptr;  // layout value; set before creation
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Fires onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool isOn_ = false;
};
