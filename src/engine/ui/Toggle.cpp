/*
 * An on/off switch with a checkmark that may belong to a group. Clicks and setters meet in Set,
 * which updates the state and checkmark, has the group turn the others off, and then calls the
 * listener.
 */
#include "platform/ui/Toggle.h"

#include "platform/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

Toggle::~Toggle() {
    LeaveGroup();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnCreate() {
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, false);
    }
    if (checkmark) checkmark->CrossFadeColor(Color::White(isOn_ ? 1.0f : 0.0f), 0);
}

void Toggle::OnDestroy() {
    LeaveGroup();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    // Unless the group allows switching off, clicking its active toggle does nothing.
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Set before any callback, so a nested call with the same value stops at the check above.
    isOn_ = on;
    if (checkmark) checkmark->CrossFadeColor(Color::White(on ? 1.0f : 0.0f), 0);
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify && onValueChanged) onValueChanged(on);
}

void Toggle::LeaveGroup() {
    if (ToggleGroup* g = group.get()) g->Unregister(this);
    group = nullptr;
}
