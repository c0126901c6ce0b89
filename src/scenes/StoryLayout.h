#pragma once

class SceneObject;

/// The menu's story pieces: the story slides (which open by themselves on the first launch), the
/// story video window, and the story button (top right, left of the settings button) that plays
/// the video. Layout values live in StoryLayout.cpp.
class StoryLayout {
public:
    /// Builds them under `canvas` (the menu canvas, 2560 x 1440 reference).
    static void Build(SceneObject* canvas);
};
