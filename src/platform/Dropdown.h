#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/PointerHandler.h"
#include "platform/Script.h"

class Text;

/// A choice among options; a click moves to the next option (a phone-friendly cycle), and
/// SetValue picks one directly.
class Dropdown : public Script, public PointerHandler {
public:
    std::vector<std::string> options;  // shown texts
    Text* captionText = nullptr;       // shows the current option (layout value)
    std::function<void(int)> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);

    void OnPointerClick(const PointerEventData& e) override;

private:
    void Refresh();
    int value_ = 0;
};
