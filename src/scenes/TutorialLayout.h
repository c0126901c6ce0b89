#pragma once

class AnalogController;
class Button;
class SceneObject;
class Tutorial;

/// The first-run tutorial's hint on the HUD canvas: the hand over the stick base and the caption
/// panel above the controls, both hidden until the tutorial shows them. Layout values live in
/// TutorialLayout.cpp.
class TutorialLayout {
public:
    /// Builds the hint under `canvas` (the HUD canvas, 2560 x 1440 reference) and the Tutorial
    /// script that drives it, given the stick's touch area and the shot button it hides.
    static Tutorial* Build(SceneObject* canvas, AnalogController* touchArea, Button* shot);
};
