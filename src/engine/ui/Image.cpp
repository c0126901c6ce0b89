/*
 * Works out how much of an image is shown and can size it to its sprite. FilledRect and
 * RadialEndAngle each apply the clamped fill to their own fill method and otherwise return the
 * full extent.
 */
#include "platform/ui/Image.h"

#include "engine/ui/SpriteSizes.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

void Image::SetNativeSize() {
    auto* rt = object().GetScript<RectTransform>();
    if (!rt) {
        Log::Error("UI: SetNativeSize on '" + object().name() + "' that has no RectTransform");
        return;
    }
    rt->SetSize(SpriteSizes::Get(sprite));
}

float Image::VisibleFill() const {
    if (type != Type::Filled) return 1;
    if (!(fillAmount > 0)) return 0;  // also NaN
    return fillAmount > 1 ? 1 : fillAmount;
}

Rect Image::FilledRect(Rect rect) const {
    if (type == Type::Filled && fillMethod == FillMethod::Horizontal) rect.width *= VisibleFill();
    return rect;
}

float Image::RadialEndAngle() const {
    if (type != Type::Filled || fillMethod != FillMethod::Radial360) return 360;
    // A fill of 0.25 ends at 90 degrees.
    return 360.0f * VisibleFill();
}
