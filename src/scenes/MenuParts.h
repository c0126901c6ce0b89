#pragma once

#include <string>

#include "platform/Vec2.h"

class Button;
class Image;
class SceneObject;

/// Small building blocks of the menu's overlay layouts (settings, story).
class MenuParts {
public:
    /// A rectangle of `size` centred `centre` units from its parent's centre.
    static SceneObject* Box(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size);
    /// An image on `o`; it catches the pointer only when asked.
    static Image* Picture(SceneObject* o, const std::string& sprite, bool catchesPointer = false);
    /// A round button anchored at `anchor` of its parent, offset by `pos`, with a click sound, the
    /// background `back` and, unless `icon` is empty, an icon over it.
    static Button* RoundButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                               float side, const std::string& back, const std::string& icon);
};
