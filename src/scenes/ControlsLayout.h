#pragma once

class AnalogController;
class Button;
class ButtonsBonus;
class Character;
class Cursor;
class Gun;
class SceneObject;
class StickObserver;
class Toggle;

/// The play scene's controls on the HUD canvas: the touch area (bottom left, with the stick base
/// and its knob) that moves the cursor, the two power-up button groups (left and right, hidden
/// until the run controller shows the chosen one), the shot button (bottom right) bound to the
/// gun with the automatic-fire toggle beside it, and the Android back key. Layout values live in
/// ControlsLayout.cpp.
class ControlsLayout {
public:
    struct Controls {
        Cursor* cursor = nullptr;  // added to the given cursor object
        AnalogController* touchArea = nullptr;
        StickObserver* knob = nullptr;
        ButtonsBonus* bonusLeft = nullptr;   // give bonusLeft->object() to buttonsBonusLeft
        ButtonsBonus* bonusRight = nullptr;  // give bonusRight->object() to buttonsBonusRight
        Button* shot = nullptr;              // already bound to gun->Shot() and set as gun->btnShot
        Toggle* autoFire = nullptr;          // beside the shot button, bound to gun->ChangeAuto()
    };

    /// Builds the controls under `canvas` (the HUD canvas object, 2560 x 1440 reference). Adds the
    /// Cursor script to `cursorObject` (it must share its parent with the character). `character`
    /// gets the power-up buttons' presses; `gun` may be null (no shot button binding then).
    static Controls Build(SceneObject* canvas, SceneObject* cursorObject, Character* character, Gun* gun);
};
