#pragma once

#include <functional>

#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"

class Graphic;
class ToggleGroup;

/// An on/off switch; a click flips it. In a group without allowSwitchOff, a click on the one that
/// is on keeps it on, and switching one on switches the others off.
class Toggle : public Script, public PointerHandler {
public:
    Graphic* checkmark = nullptr;  // shown while on (its tint alpha is 1 on, 0 off); layout value
    ToggleGroup* group = nullptr;  // layout value; set before creation
    std::function<void(bool)> onValueChanged;

    ~Toggle() override;
    bool isOn() const { return isOn_; }
    /// Fires onValueChanged when the state changes; switching on turns the group's others off
    /// (each of them fires its own onValueChanged(false)). Code may switch any toggle off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    /// Joins the group (a toggle laid out on turns its group's others off).
    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void LeaveGroup();
    bool isOn_ = false;
    bool joined_ = false;  // registered with `group` on creation
};
