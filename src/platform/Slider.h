#pragma once

#include <functional>

#include "platform/PointerHandler.h"
#include "platform/Script.h"

/// A horizontal slider. Dragging sets the value from the pointer's x within the rectangle.
class Slider : public Script, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Clamps to the range and fires onValueChanged when the value changes.
    void SetValue(float v);
    /// Sets without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0;
};
