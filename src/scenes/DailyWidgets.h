#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/ui/Button.h"

class Image;
class SceneObject;
class Text;

/// Building blocks shared by the quest and reward window layouts of the menu.
class DailyWidgets {
public:
    /// A rectangle of `size` centred `center` units from its parent's centre.
    static SceneObject* Rect(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size);
    /// An image that does not catch the pointer.
    static Image* Picture(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                          const std::string& sprite, Color color = Color::White());
    /// A label that shrinks to its box (down to half its size); one line where the box is.
    static Text* Label(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size, int fontSize,
                       bool bold = false, Color color = Color::Hex(0xf4f6ff));
    /// A button with a background and a caption label (its first text child; `term` may be empty).
    static Button* CaptionButton(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size,
                                 const std::string& sprite, const std::string& term);
    /// A menu button on the left edge of the menu canvas, `y` units above its middle, with an icon,
    /// a caption under it and a badge on its corner (returned through `badge`, hidden).
    static Button* MenuButton(SceneObject* canvas, const std::string& name, float y, const std::string& icon,
                              const std::string& term, Image*& badge);
    /// The scale at which a panel of `panelSize` fits the screen under the menu's top strip.
    static float FitScale(Vec2 panelSize);
    /// A window's root on a canvas of its own above the menu, its blocking area and its panel
    /// (hidden, as the window hides itself when first enabled), with a title and a close button.
    /// Returns the root; the panel is returned through `panel`.
    static SceneObject* WindowFrame(const std::string& name, Vec2 panelSize, const std::string& titleTerm,
                                    SceneObject*& panel, SceneObject*& blocker, Button*& close);
    /// `open` shows the window and `close` hides it, for as long as the window lives.
    template <typename Window>
    static void BindOpenClose(Button* open, Button* close, Window* window) {
        Ref<Window> target = window;
        open->onClick.push_back([target] {
            if (Window* w = target.get()) w->Show();
        });
        close->onClick.push_back([target] {
            if (Window* w = target.get()) w->Hide();
        });
    }
};
