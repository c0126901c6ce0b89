#pragma once

#include <functional>
#include <vector>

#include "platform/Script.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PointerHandler.h"

class Graphic;

/// A clickable button. While `interactable` it tints its target graphic through its colour block
/// on state changes (pressed while the finger is down, normal again on release) and fires
/// `onClick` on a click; a non-interactable button shows the disabled tint and ignores the pointer
/// (it still catches it, so nothing under it gets the press).
class Button : public Script, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Graphic* targetGraphic = nullptr;  // layout value; nullptr: nothing is tinted
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Press actions bound in the layout, fired in order.
    std::vector<std::function<void()>> onClick;

    bool interactable() const { return interactable_; }
    /// Switches the disabled state, fading to the new tint over the colour block's fade duration.
    void SetInteractable(bool on);
    SelectionState currentState() const { return state_; }
    /// Fires the click actions as a player's click would (tests, tools, the autoplay bot): only
    /// while the button is interactable and active. Returns whether the actions fired.
    bool Press();

    /// Shows the state's tint at once.
    void OnFirstEnable() override;
    /// Shows the state's tint at once (a button re-enabled mid-press is back to normal).
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    /// Called whenever the visual state changes (also when it is re-applied at once on enable);
    /// derived buttons may tint differently. The base class cross-fades `targetGraphic` to the
    /// state's colour × colorMultiplier when `transition` is ColorTint and the object is active;
    /// `instant` means a fade of 0 seconds.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void SetState(SelectionState state, bool instant);

private:
    bool interactable_ = true;
    SelectionState state_ = SelectionState::Normal;
};
