#include "world/Parallax.h"

#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

void Parallax::OnUpdate() {
    if (GlobalValues::isPause || !rawImage) return;
    // The texture repeats, so moving the rectangle scrolls the background endlessly.
    Rect r = rawImage->uvRect;
    rawImage->uvRect = Rect{r.x + speed * FrameClock::deltaTime, 0, 1, 1};
}

namespace {
// The moon stays where it hangs, high on the right, whatever the screen's width: it is not part of
// the repeating far layer, which a wide screen shows more than once.
constexpr Vec2 kMoonAnchor{0.73f, 1.0f};  // of the screen
constexpr Vec2 kMoonOffset{0, -300};      // canvas units from the anchor to the moon's centre
constexpr float kMoonSide = 840;          // canvas units: the moon with its glow

void BuildMoon(SceneObject* canvasParent) {
    SceneObject* o = SceneObject::Create("bgMoon", canvasParent);
    auto* rect = o->AddScript<RectTransform>();
    rect->anchorMin = rect->anchorMax = kMoonAnchor;
    rect->sizeDelta = {kMoonSide, kMoonSide};
    o->SetLocalPosition({kMoonOffset.x, kMoonOffset.y, 0});
    auto* image = o->AddScript<Image>();
    image->sprite = "world/bg_moon";
    image->raycastTarget = false;
}
}  // namespace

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
        if (built.size() == 1) BuildMoon(canvasParent);  // in front of the far sky only
    }
    return built;
}
