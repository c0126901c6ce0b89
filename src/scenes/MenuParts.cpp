/*
 * Builds overlay UI objects in code. RoundButton is made from the other two helpers: Picture gives
 * the button its background, and Box with Picture adds the icon.
 */
#include "scenes/MenuParts.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/SfxClick.h"

SceneObject* MenuParts::Box(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, centre, size);
}

Image* MenuParts::Picture(SceneObject* o, const std::string& sprite, bool catchesPointer) {
    auto* img = o->AddScript<Image>();
    img->sprite = sprite;
    img->raycastTarget = catchesPointer;
    return img;
}

Button* MenuParts::RoundButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                               float side, const std::string& back, const std::string& icon) {
    SceneObject* o = RectTransform::CreateAnchored(name, parent, anchor, pos, {side, side});
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = Picture(o, back, true);
    o->AddScript<SfxClick>();
    // The icon takes 60% of the side, so a 200-unit button gets a 120-unit icon. It keeps the
    // default of not catching the pointer, which leaves the background as the graphic that does.
    if (!icon.empty()) Picture(Box(o, "Icon", {0, 0}, {side * 0.6f, side * 0.6f}), icon);
    return btn;
}
