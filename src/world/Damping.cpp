/*
 * Steps an image's alpha back and forth between two limits.
 */
#include "world/Damping.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void Damping::OnCreate() {
    if (!img) img = object().GetScript<Image>();
}

void Damping::OnUpdate() {
    if (!img) return;
    float a = img->color.a;
    if (isUp) {
        a += step;
        // Tested after the step, so alpha may pass a limit slightly.
        if (a >= 1) isUp = false;
    } else {
        a -= step;
        if (a < minAlfa) isUp = true;
    }
    img->color.a = a;
}
