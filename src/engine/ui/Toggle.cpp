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
        joined_ = true;
        if (isOn_) group->NotifyToggleOn(this, false);
    }
    if (checkmark) checkmark->CrossFadeColor(Color::White(isOn_ ? 1.0f : 0.0f), 0);
}

void Toggle::OnDestroy() {
    LeaveGroup();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (checkmark) checkmark->CrossFadeColor(Color::White(on ? 1.0f : 0.0f), 0);
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify && onValueChanged) onValueChanged(on);
}

void Toggle::LeaveGroup() {
    // Only a toggle that joined is known to its group (a group releases its members when it goes
    // first). One laid out under a parent that never became active never joined, and its group
    // may already be gone when it is destroyed.
    if (group && joined_) group->Unregister(this);
    group = nullptr;
    joined_ = false;
}
