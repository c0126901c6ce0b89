#pragma once

class RewardWindow;
class SceneObject;

/// The menu's daily reward window with its three cards and the button (with its badge) that opens it.
class RewardLayout {
public:
    /// Builds the button on the left edge of `menuCanvas` and the window on a canvas of its own.
    static RewardWindow* Build(SceneObject* menuCanvas);
};
