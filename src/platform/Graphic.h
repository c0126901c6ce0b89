#pragma once

#include "platform/Color.h"
#include "platform/Script.h"

/// A drawable UI element (image, text, raw image). Drawn colour = `color` × the cross-fade tint.
/// `raycastTarget` graphics catch pointer events (and block what lies under them).
class Graphic : public Script {
public:
    Color color;
    bool raycastTarget = true;

    /// Fades the tint to `target` over `duration` seconds of frame time (0 = at once).
    void CrossFadeColor(Color target, float duration, bool useAlpha = true);
    Color tint() const { return tint_; }
    Color drawColor() const { return color * tint_; }

    void OnUpdate() override;

private:
    Color tint_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeDuration_ = 0;
    float fadeTime_ = 0;
    bool fading_ = false;
};
