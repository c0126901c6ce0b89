/*
 * Turns pointer events into click actions and tints the target graphic to match the button's
 * state. State changes go through SetState, which records the state and has DoStateTransition
 * start the colour fade. A click goes to Press, which runs the actions only while the button is
 * interactable and active.
 */
#include "platform/ui/Button.h"

#include "platform/SceneObject.h"
#include "platform/ui/Graphic.h"

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    SetState(on ? SelectionState::Normal : SelectionState::Disabled, false);
}

bool Button::Press() {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // A click action may rebuild this button's list (or destroy the button): run a copy.
    auto actions = onClick;
    for (auto& action : actions)
        if (action) action();
    // No member is read once the actions have run, since one of them may have destroyed this
    // button.
    return true;
}

void Button::OnFirstEnable() {
    SetState(interactable_ ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Button::OnEnable() {
    // DoStateTransition skips objects that are not active in the hierarchy, so a state set
    // meanwhile has not reached the graphic. Applying it here, without a fade, brings the colour
    // up to date.
    SetState(interactable_ ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable_) SetState(SelectionState::Pressed, false);
}

void Button::OnPointerUp(const PointerEventData&) {
    if (interactable_) SetState(SelectionState::Normal, false);
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::SetState(SelectionState state, bool instant) {
    state_ = state;
    DoStateTransition(state, instant);
}

void Button::DoStateTransition(SelectionState state, bool instant) {
    if (!object().activeInHierarchy() || transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    targetGraphic->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true);
}
