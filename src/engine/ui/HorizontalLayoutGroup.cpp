/*
 * Lines up the active children in a centred row, again on each update, so size and visibility
 * changes are picked up without a notification.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

void HorizontalLayoutGroup::OnCreate() {
    Arrange();
}

void HorizontalLayoutGroup::OnUpdate() {
    Arrange();
}

void HorizontalLayoutGroup::Arrange() {
    float total = 0;
    int count = 0;
    for (const auto& child : object().children()) {
        const auto* rt = child->GetScript<RectTransform>();
        if (!rt || !child->activeSelf()) continue;
        total += rt->size().x;
        ++count;
    }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Widths 100 and 50 with spacing 10 total 160, so x starts at -80; with pivots at 0.5 the
    // children land at -30 and 55.
    float x = -total * 0.5f;
    for (const auto& child : object().children()) {
        auto* rt = child->GetScript<RectTransform>();
        // This filter must match the first loop's, or the row would be off centre.
        if (!rt || !child->activeSelf()) continue;
        float w = rt->size().x;
        // The child's pivot sits at the centre of its slot: anchored at the centre, offset by x.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        Vec3 p = child->localPosition();
        child->SetLocalPosition({x + w * rt->pivot.x, p.y, p.z});
        x += w + spacing;
    }
}
