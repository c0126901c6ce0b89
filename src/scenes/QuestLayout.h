#pragma once

class Quest;
class SceneObject;

/// The menu's daily quest window and the button (with its badge) that opens it.
class QuestLayout {
public:
    /// Builds the button on the left edge of `menuCanvas` and the window on a canvas of its own.
    static Quest* Build(SceneObject* menuCanvas);
};
