/*
 * Computes where a UI object lies, from its anchors, pivot, sizeDelta, local position and scale.
 * PlacementOf walks up to the nearest canvas and composes the offset and scale on the way back
 * down; ToScreen and ScreenPointToLocalPoint convert between that result and screen pixels.
 * Nothing is cached, so a change in a parent shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include <utility>

#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The anchor box of `rt` inside the parent's local rectangle.
void AnchorBox(const RectTransform& rt, const Rect& parent, Vec2& amin, Vec2& amax) {
    amin = {parent.x + rt.anchorMin.x * parent.width, parent.y + rt.anchorMin.y * parent.height};
    amax = {parent.x + rt.anchorMax.x * parent.width, parent.y + rt.anchorMax.y * parent.height};
}

Rect ParentLocalRect(const RectTransform& rt) {
    const SceneObject* parent = rt.object().parent();
    if (!parent) return {};
    return RectTransform::PlacementOf(*parent).localRect;
}
}  // namespace

RectTransform::Placement RectTransform::PlacementOf(const SceneObject& object) {
    // A canvas ends the recursion, even when nested in another one: its rectangle starts at 0,0
    // and its own transform is not applied.
    if (auto* canvas = object.GetScript<Canvas>()) {
        Placement p;
        p.canvas = canvas;
        Vec2 size = canvas->CanvasSize();
        p.localRect = {0, 0, size.x, size.y};
        return p;
    }
    if (!object.parent()) return {};
    Placement p = PlacementOf(*object.parent());
    const auto* rt = object.GetScript<RectTransform>();
    // An object without a RectTransform passes its parent's placement on unchanged, so its own
    // position and scale have no effect on its children.
    if (!rt || !p.canvas) return p;

    Vec2 amin, amax;
    AnchorBox(*rt, p.localRect, amin, amax);
    // Anchors at 0 and 1 in a parent 200 wide span 200, so a sizeDelta of -20 gives a width of
    // 180. With equal anchors the span is 0 and sizeDelta is the size itself.
    Vec2 size = (amax - amin) + rt->sizeDelta;
    Vec2 anchorPoint = amin + Mul(amax - amin, rt->pivot);
    Vec3 lp = object.localPosition();
    Vec2 pivotInParent = anchorPoint + Vec2{lp.x, lp.y};
    Vec3 ls = object.localScale();

    Placement out;
    out.canvas = p.canvas;
    // The rectangle is relative to the pivot: a width of 180 with pivot 0.5 runs from -90 to 90.
    out.localRect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    out.offset = p.offset + Mul(pivotInParent, p.scale);
    out.scale = Mul(p.scale, Vec2{ls.x, ls.y});
    return out;
}

Rect RectTransform::ToScreen(const Placement& p) {
    if (!p.canvas) return {};
    float sf = p.canvas->ScaleFactor();
    float screenH = static_cast<float>(Device::Current().ScreenHeight());
    float x0 = p.offset.x + p.localRect.x * p.scale.x;
    float x1 = p.offset.x + (p.localRect.x + p.localRect.width) * p.scale.x;
    float y0 = p.offset.y + p.localRect.y * p.scale.y;
    float y1 = p.offset.y + (p.localRect.y + p.localRect.height) * p.scale.y;
    // A negative scale mirrors the edges; swapping them keeps width and height from going
    // negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Canvas y grows upwards and screen y downwards, so the upper edge y1 gives the screen top: on
    // a 1080 screen at scale 0.75, y1 = 1440 maps to 0.
    return {x0 * sf, screenH - y1 * sf, (x1 - x0) * sf, (y1 - y0) * sf};
}

Vec2 RectTransform::size() const {
    Vec2 amin, amax;
    AnchorBox(*this, ParentLocalRect(*this), amin, amax);
    return (amax - amin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 s) {
    Vec2 amin, amax;
    AnchorBox(*this, ParentLocalRect(*this), amin, amax);
    // Inverse of size(): asking for 300 across an anchor span of 200 stores 100.
    sizeDelta = s - (amax - amin);
}

Rect RectTransform::localRect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::ScreenRect() const {
    return ToScreen(PlacementOf(object()));
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const {
    Placement p = PlacementOf(object());
    // The divisions below need a canvas and non-zero scales. On failure localPoint is left as it
    // was.
    if (!p.canvas || p.scale.x == 0.0f || p.scale.y == 0.0f) return false;
    float sf = p.canvas->ScaleFactor();
    if (sf <= 0) return false;
    float screenH = static_cast<float>(Device::Current().ScreenHeight());
    Vec2 canvasPoint{screenPoint.x / sf, (screenH - screenPoint.y) / sf};
    Vec2 d = canvasPoint - p.offset;
    localPoint = {d.x / p.scale.x, d.y / p.scale.y};
    return true;
}

SceneObject* RectTransform::CreateAnchored(const std::string& name, SceneObject* parent, Vec2 anchor,
                                           Vec2 offset, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->AddScript<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    // Sharing the pivot with the anchor makes the offset an inset from that spot: anchor {1, 1}
    // with offset 0 puts the object's top right corner on its parent's.
    rt->pivot = anchor;
    rt->sizeDelta = size;
    o->SetLocalPosition({offset.x, offset.y, 0});
    return o;
}

SceneObject* RectTransform::CreateStretched(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->AddScript<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return o;
}
