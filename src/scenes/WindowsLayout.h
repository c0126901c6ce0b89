#pragma once

class ADSWindow;
class Button;
class PauseWindow;
class ResultWindow;
class SceneObject;

/// Builders of the play scene's windows: the pause button and pause window, the continue offer
/// and the result window, each a panel with its blocking area under the given canvas.
class WindowsLayout {
public:
    struct Windows {
        Button* pauseButton = nullptr;
        PauseWindow* pause = nullptr;
        ADSWindow* continueOffer = nullptr;
        ResultWindow* result = nullptr;
    };

    /// Builds the four under `canvas` (the HUD canvas; nullptr: a canvas of their own) and makes
    /// sure the ad manager and the leaderboard exist, so their launch work runs in the first scene.
    static Windows Build(SceneObject* canvas);

    static Button* BuildPauseButton(SceneObject* canvas, PauseWindow* pause);
    static PauseWindow* BuildPauseWindow(SceneObject* canvas);
    static ADSWindow* BuildContinueOffer(SceneObject* canvas);
    static ResultWindow* BuildResultWindow(SceneObject* canvas);

    /// Spawns AdMobADS, Leaderboard and Notification when they do not exist yet (every scene builder calls
    /// it).
    static void EnsureServices();
};
