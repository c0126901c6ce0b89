/*
 * Holds a value within a range and shows it through a fill image and a handle. Pointer presses and
 * drags are turned into a value by SetFromPointer, and every change ends in Set, which clamps,
 * redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (!(maxValue > minValue)) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::OnCreate() {
    Set(value_, false);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rt = object().GetScript<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
    Rect r = rt->localRect();
    if (r.width <= 0) return;
    // With a width of 200 and pivot 0.5, r.x is -100, so a local x of 50 gives t = 0.75; a range
    // of 0 to 10 then yields 7.5.
    float t = (local.x - r.x) / r.width;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    Set(minValue + t * (maxValue - minValue), true);
}

void Slider::Set(float v, bool notify) {
    // If maxValue is below minValue the range collapses to minValue.
    float lo = minValue, hi = maxValue > minValue ? maxValue : minValue;
    if (!(v >= lo)) v = lo;  // also NaN
    if (v > hi) v = hi;
    bool changed = v != value_;
    value_ = v;
    if (fill) fill->SetFillAmount(normalizedValue());
    // Moving the anchors rather than the position keeps the handle in proportion when its parent
    // is resized.
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = normalizedValue();
    if (changed && notify && onValueChanged) onValueChanged(value_);
}
