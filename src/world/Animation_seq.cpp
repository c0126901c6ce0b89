/*
 * Steps a shared material through a list of textures on a repeating timer. OnFirstEnable checks
 * the setup once and starts no timer if it fails; NextFrame relies on that for a non-null renderer
 * and for a non-empty list in its modulo.
 */
#include "world/Animation_seq.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Material.h"
#include "platform/world2d/MeshRenderer.h"

void Animation_seq::OnFirstEnable() {
    if (!rendererMy) rendererMy = object().GetScript<MeshRenderer>();
    if (!rendererMy || frames.empty() || fps <= 0) {
        Log::Error("ANIM: flip-book on '" + object().name() +
                   "' needs a mesh renderer, frames and fps above 0");
        return;
    }
    rendererMy->sharedMaterial->mainTexture = frames[0];
    // At 24 fps the period is about 0.042 seconds.
    float period = 1.0f / fps;
    InvokeRepeating([this] { NextFrame(); }, period, period);
}

void Animation_seq::NextFrame() {
    // The material is shared: every renderer drawn with it shows this frame.
    rendererMy->sharedMaterial->mainTexture = frames[static_cast<size_t>(frameIndex)];
    // With 3 frames the index runs 0, 1, 2, 0.
    frameIndex = (frameIndex + 1) % static_cast<int>(frames.size());
}
