#pragma once

#include <functional>
#include <vector>

#include "platform/ColorBlock.h"
#include "platform/PointerHandler.h"
#include "platform/Script.h"

class Graphic;

/// A clickable button. While `interactable` it tints its target graphic through its colour block
/// on state changes and fires `onClick` on a click; a non-interactable button shows the disabled
/// tint and ignores the pointer.
class Button : public Script, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Graphic* targetGraphic = nullptr;  // layout value
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Press actions bound in the layout, fired in order.
    std::vector<std::function<void()>> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    SelectionState currentState() const { return state_; }
    /// Fires the click actions as a player's click would (tests, tools, the autoplay bot).
    void Press();

    void OnFirstEnable() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    /// Called whenever the visual state changes; derived buttons may tint differently.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void SetState(SelectionState state, bool instant);

private:
    bool interactable_ = true;
    SelectionState state_ = SelectionState::Normal;
};
