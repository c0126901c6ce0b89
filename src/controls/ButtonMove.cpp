/*
 * Moves the button by subtracting the offset stored at press from each drag point. The drag
 * callback runs after the move, and also when the point could not be converted.
 */
#include "controls/ButtonMove.h"

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

void ButtonMove::OnFirstEnable() {
    Vec3 p = object().localPosition();
    defaultPosition = {p.x, p.y};
}

void ButtonMove::SetButtonToDefaultPosition() {
    object().SetLocalPosition({defaultPosition.x, defaultPosition.y, 0});
}

void ButtonMove::OnPointerDown(const PointerEventData& e) {
    Vec2 p;
    if (parentRect && parentRect->ScreenPointToLocalPoint(e.position, p)) {
        Vec3 own = object().localPosition();
        // Grabbed at (110, 40) with the button at (100, 50), the offset is (10, -10); dragging to
        // (210, 40) gives (200, 50).
        offset = p - Vec2{own.x, own.y};
    }
    if (OnButtonStartDrag) OnButtonStartDrag(*this);
}

void ButtonMove::OnDrag(const PointerEventData& e) {
    Vec2 p;
    if (parentRect && parentRect->ScreenPointToLocalPoint(e.position, p)) {
        Vec2 to = p - offset;
        object().SetLocalPosition({to.x, to.y, 0});
    }
    if (OnButtonDrag) OnButtonDrag(*this);
}

void ButtonMove::OnPointerUp(const PointerEventData& /*e*/) {
    if (OnButtonEndDrag) OnButtonEndDrag(*this);
}
