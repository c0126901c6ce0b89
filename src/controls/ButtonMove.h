#pragma once

#include <functional>

#include "platform/Script.h"
#include "platform/Vec2.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;

/// A UI element the player can drag to a new place (the grabbed point stays under the finger)
/// and that can be put back where it was first enabled.
class ButtonMove : public Script, public PointerHandler {
public:
    std::function<void(ButtonMove&)> OnButtonStartDrag;  // optional
    std::function<void(ButtonMove&)> OnButtonDrag;       // optional
    std::function<void(ButtonMove&)> OnButtonEndDrag;    // optional
    RectTransform* parentRect = nullptr;                 // layout value: the space the button is placed in
    Vec2 offset;           // grabbed point minus the button's position (parentRect space)
    Vec2 defaultPosition;  // local (x, y) when first enabled

    /// Puts the button back at defaultPosition (z 0).
    void SetButtonToDefaultPosition();

    /// First enable: remembers the position to go back to.
    void OnFirstEnable() override;
    /// Press: remembers where inside the button the finger grabbed it.
    void OnPointerDown(const PointerEventData& e) override;
    /// Drag: the grabbed point follows the finger.
    void OnDrag(const PointerEventData& e) override;
    /// Release: the button stays where it was dropped.
    void OnPointerUp(const PointerEventData& e) override;
};
