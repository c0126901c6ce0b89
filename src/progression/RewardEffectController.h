#pragma once

#include "platform/Script.h"

class SceneObject;

/// The decorative layers of a reward card, switched on or off by the card's kind.
class RewardEffectController : public Script {
public:
    // Layout values.
    SceneObject* surface = nullptr;       // the plain card face
    SceneObject* back = nullptr;          // the dark card body
    SceneObject* headerEffect = nullptr;  // glow behind the title
    SceneObject* radiance = nullptr;      // rays behind the picture
    SceneObject* stars = nullptr;         // sparkles

    /// surface, back on; the rest off.
    void SetSimple();
    /// back, headerEffect, stars on; surface, radiance off.
    void SetSmall();
    /// headerEffect, radiance, stars on; surface, back off.
    void SetBig();

private:
    void Set(bool surfaceOn, bool backOn, bool headerOn, bool radianceOn, bool starsOn);
};
