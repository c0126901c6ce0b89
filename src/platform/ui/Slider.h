#pragma once

#include <functional>

#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"

class Image;
class RectTransform;

/// A horizontal slider. Pressing or dragging sets the value from the pointer's x within the
/// slider's rectangle (left edge = minValue, right edge = maxValue).
class Slider : public Script, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    Image* fill = nullptr;  // layout value: its fillAmount follows normalizedValue() (the bar)
    /// Layout value: the handle, a child of the slider whose anchor x follows normalizedValue()
    /// (anchored at 0 on the left edge, 1 on the right).
    RectTransform* handleRect = nullptr;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Clamps to the range and fires onValueChanged when the value changes.
    void SetValue(float v);
    /// Sets without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    /// 0..1 within the range (0 when the range is empty).
    float normalizedValue() const;

    void OnCreate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void SetFromPointer(const PointerEventData& e);
    void Set(float v, bool notify);
    float value_ = 0;
};
