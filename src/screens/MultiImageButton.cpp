/*
 * Spreads a button's state colour over the graphics found on it. DoStateTransition picks the
 * colour for the state, scales it by the multiplier and hands it to ColorTween, which fades each
 * graphic in the list that Graphics() keeps.
 */
#include "screens/MultiImageButton.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace {
void Gather(const SceneObject& o, std::vector<Graphic*>& out) {
    for (auto& s : o.scripts())
        if (auto* g = dynamic_cast<Graphic*>(s.get())) out.push_back(g);
    // An inactive child is skipped together with everything below it.
    for (auto& c : o.children())
        if (c->activeSelf()) Gather(*c, out);
}
}  // namespace

const std::vector<Graphic*>& MultiImageButton::Graphics() {
    // The flag, not an empty list, marks the search as done, so a button with no graphics is not
    // searched again.
    if (!gathered_) {
        gathered_ = true;
        Gather(object(), m_graphics);
    }
    return m_graphics;
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    Color tintColor;
    switch (state) {
        case SelectionState::Normal:
            tintColor = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tintColor = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tintColor = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tintColor = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tintColor = colors.disabledColor;
            break;
        default:
            tintColor = Color::Black();
            break;
    }
    // This comes before the warning, so a button that is inactive in the hierarchy neither logs
    // nor uses up its single message.
    if (!object().activeInHierarchy()) return;
    if (transition != Transition::ColorTint && !warnedTransition_) {
        // A layout mistake, not a reason to stop the game: said once, then tinted as intended.
        warnedTransition_ = true;
        Log::Error("UI: MultiImageButton '" + object().name() +
                   "' asks for a transition other than the colour tint; it uses the colour tint");
    }
    ColorTween(tintColor * colors.colorMultiplier, instant);
}

void MultiImageButton::ColorTween(Color targetColor, bool instant) {
    // The target graphic works as a switch here: without one nothing is tinted, whatever other
    // graphics the button has.
    if (!targetGraphic) return;
    float duration = instant ? 0.0f : colors.fadeDuration;
    for (Graphic* g : Graphics()) g->CrossFadeColor(targetColor, duration, true);
}
