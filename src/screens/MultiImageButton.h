#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/ui/Button.h"

class Graphic;

/// A button whose state tint is applied to every graphic on it and its children (icon, text),
/// not only to its target graphic. Only the colour-tint transition is supported: a button laid out
/// with another one logs one line naming it and tints all the same.
class MultiImageButton : public Button {
public:
    /// The graphics on the button and its active children, gathered on first use and then kept.
    const std::vector<Graphic*>& Graphics();

    /// Cross-fades every graphic to `targetColor` (0 s when `instant`, else the fade duration).
    void ColorTween(Color targetColor, bool instant);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::vector<Graphic*> m_graphics;
    bool gathered_ = false;
    bool warnedTransition_ = false;  // the unsupported transition was logged
};
