/*
 * Turns the change in distance between two touches into a new square size each frame. The
 * rectangle looked up at first enable is shared by the reset and the resize, and both do nothing
 * without it.
 */
#include "controls/PinchToZoom.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

void PinchToZoom::OnFirstEnable() {
    _rectTransform = object().GetScript<RectTransform>();
    if (!_rectTransform) {
        Log::Error("CONTROLS: PinchToZoom on '" + object().name() + "' has no RectTransform; pinch is off");
        return;
    }
    defaultWidth = _rectTransform->size().x;
}

void PinchToZoom::Reset() {
    if (!_rectTransform) return;
    _rectTransform->SetSize({defaultWidth, defaultWidth});
}

void PinchToZoom::OnUpdate() {
    if (!_rectTransform || Input::touchCount() != 2) return;
    const Input::Touch a = Input::GetTouch(0);
    const Input::Touch b = Input::GetTouch(1);
    const Vec2 aBefore = a.position - a.deltaPosition;
    const Vec2 bBefore = b.position - b.deltaPosition;
    const float previousGap = (aBefore - bBefore).Length();
    const float currentGap = (a.position - b.position).Length();
    // With Speed 1, a gap that grows from 100 to 130 gives diff -30, so a width of 200 becomes 230
    // before the limits apply.
    const float diff = previousGap - currentGap;  // positive when the fingers close
    const float width = _rectTransform->size().x;
    // Not std::clamp: with limits given the wrong way round the element still gets a size.
    const float size =
        std::max(static_cast<float>(MinWidth), std::min(width - Speed * diff, static_cast<float>(MaxWidth)));
    _rectTransform->SetSize({size, size});
}
