/*
 * Holds a selected index into a list of options and mirrors that option in a caption. A click
 * steps to the next option and wraps around after the last.
 */
#include "platform/ui/Dropdown.h"

#include "platform/ui/Text.h"

void Dropdown::SetValue(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        captionText->SetText(options[static_cast<size_t>(value_)]);
    } else {
        captionText->SetText("");
    }
}

void Dropdown::OnCreate() {
    Set(value_, false);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (options.empty()) return;
    Set((value_ + 1) % static_cast<int>(options.size()), true);
}

void Dropdown::Set(int v, bool notify) {
    int last = static_cast<int>(options.size()) - 1;
    // The order of the clamps matters: with no options last is -1, and the second clamp brings the
    // index back to 0.
    if (v > last) v = last;
    if (v < 0) v = 0;
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify && onValueChanged) onValueChanged(value_);
}
