#pragma once

class SceneObject;
class Settings;

/// The menu's settings button (top right, beside the leaderboard cup) and the settings window it
/// opens: sliders for music, effects and sensitivity, two toggles for the power-up side, the
/// language choice and a close button. Layout values live in SettingsLayout.cpp.
class SettingsLayout {
public:
    /// Builds both under `canvas` (the menu canvas, 2560 x 1440 reference).
    static Settings* Build(SceneObject* canvas);
};
