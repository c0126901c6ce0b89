#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"

class Text;

/// A choice among options; a click moves to the next option (a phone-friendly cycle, wrapping to
/// the first), and SetValue picks one directly. The value is an option index.
class Dropdown : public Script, public PointerHandler {
public:
    std::vector<std::string> options;  // shown texts
    Text* captionText = nullptr;       // shows the current option (layout value)
    std::function<void(int)> onValueChanged;

    int value() const { return value_; }
    /// Clamps to the options (0 when there are none), shows the caption and fires
    /// onValueChanged when the value changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    /// Re-shows the caption (after the options' texts changed).
    void RefreshShownValue();

    void OnCreate() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
};
