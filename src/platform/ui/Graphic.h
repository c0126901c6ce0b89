#pragma once

#include "platform/Color.h"
#include "platform/Script.h"

/// A drawable UI element (image, text, raw image). Drawn colour = `color` × the cross-fade tint.
/// `raycastTarget` graphics catch pointer events: the element (or its nearest ancestor that takes
/// pointer events) gets them, and nothing under it does.
class Graphic : public Script {
public:
    Color color;                // laid-out colour with alpha; scripts may change it at any time
    bool raycastTarget = true;  // catches the pointer (full-screen blocking areas rely on it)

    /// Fades the tint from its current value to `target` over `duration` seconds of frame time
    /// (0 or less: at once). With `useAlpha` false the tint's alpha stays as it is. A new fade
    /// replaces a running one, starting from the tint reached so far.
    void CrossFadeColor(Color target, float duration, bool useAlpha = true);
    Color tint() const { return tint_; }
    bool fading() const { return fading_; }
    Color drawColor() const { return color * tint_; }

    /// Steps the cross-fade; between fades the graphic sleeps (off the update pass), so derived
    /// graphics cannot add an update step of their own.
    void OnUpdate() final;

private:
    Color tint_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeDuration_ = 0;
    float fadeTime_ = 0;
    bool fading_ = false;
};
