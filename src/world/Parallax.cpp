#include "world/Parallax.h"

#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

void Parallax::OnUpdate() {
    if (GlobalValues::isPause || !rawImage) return;
    // The texture repeats, so moving the rectangle scrolls the background endlessly.
    Rect r = rawImage->uvRect;
    rawImage->uvRect = Rect{r.x + speed * FrameClock::deltaTime, 0, 1, 1};
}

std::vector<Parallax*> Parallax::BuildBackground(SceneObject* canvasParent) {
    struct Layer {
        const char* name;
        const char* texture;
        float speed;  // texture widths per second: nearer layers pass faster
    };
    static constexpr Layer layers[] = {
        {"bgFar", "world/bg_far", 0.01f},
        {"bgMid", "world/bg_mid", 0.03f},
        {"bgNear", "world/bg_near", 0.08f},
    };
    std::vector<Parallax*> built;
    for (const Layer& layer : layers) {
        SceneObject* o = SceneObject::Create(layer.name, canvasParent);
        auto* rect = o->AddScript<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        auto* image = o->AddScript<RawImage>();
        image->texture = layer.texture;
        image->raycastTarget = false;
        image->keepTextureAspect = true;  // repeats sideways on wide screens, cropped on narrow ones
        auto* parallax = o->AddScript<Parallax>();
        parallax->rawImage = image;
        parallax->speed = layer.speed;
        built.push_back(parallax);
    }
    return built;
}
