#pragma once

#include <functional>

class SceneObject;

/// The menu's story pieces: the story slides (which open by themselves on the first launch), the
/// story video window, and the story button (top right, left of the settings button) that plays
/// the video. Layout values live in StoryLayout.cpp.
class StoryLayout {
public:
    /// Builds them: the button under `canvas` (the menu canvas, 2560 x 1440 reference), the slides
    /// and the video on a canvas of their own above the menu's windows. Returns what the back key
    /// calls: it closes the video or the slides when either is shown, and says whether it did.
    static std::function<bool()> Build(SceneObject* canvas);
};
