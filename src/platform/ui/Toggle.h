#pragma once

#include <functional>

#include "platform/Ref.h"
#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ToggleGroup.h"

class Graphic;

/// An on/off switch; a click flips it. In a group without allowSwitchOff, a click on the one that
/// is on keeps it on, and switching one on switches the others off.
class Toggle : public Script, public PointerHandler {
public:
    Graphic* checkmark = nullptr;  // shown while on (its tint alpha is 1 on, 0 off); layout value
    // Layout value, set before creation. Weak: a toggle that was never shown (so never joined) may
    // outlive its group, and must not reach the group's storage when it is destroyed or shown.
    Ref<ToggleGroup> group;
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
};
