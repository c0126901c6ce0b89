#pragma once

class Button;
class SceneObject;

/// The menu's rating button: a round button with a star in the bottom-right corner of the menu
/// canvas, behind which RatingApplication opens the game's store page.
class RatingLayout {
public:
    static Button* Build(SceneObject* canvas);
};
