/*
 * Keeps a registry of the existing canvases, converts between screen pixels and canvas units, and
 * flattens the canvases into one draw list. A canvas joins the registry in OnCreate and leaves it
 * in OnDestroy or, at the latest, in its destructor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/SceneObject.h"

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void CollectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    out.push_back(&o);
    // A child with its own Canvas is left out because CollectDrawOrder visits it through the
    // registry, under its own sortingOrder.
    for (auto& c : o.children())
        if (!c->GetScript<Canvas>()) CollectTree(*c, out);
}
}  // namespace

float Canvas::ScaleFactor() const {
    float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 1440.0f;
    return static_cast<float>(Device::Current().ScreenHeight()) / refHeight;
}

Vec2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    if (s <= 0) return referenceResolution;
    // Height is fixed and width follows the aspect ratio: 1920 x 1080 with a reference height of
    // 1440 has scale 0.75 and is 2560 units wide.
    return {static_cast<float>(Device::Current().ScreenWidth()) / s, referenceResolution.y};
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::OnCreate() {
    Registry().push_back(this);
}

void Canvas::OnDestroy() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::CollectDrawOrder(std::vector<SceneObject*>& out) {
    std::vector<Canvas*> order = Registry();
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : order)
        if (c->enabled()) CollectTree(c->object(), out);
}
