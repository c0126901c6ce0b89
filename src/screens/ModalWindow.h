#pragma once

#include <functional>

#include "platform/Routine.h"
#include "platform/Script.h"

class SceneObject;

/// Base of every window: a panel that grows from a small scale to full size when it opens and
/// shrinks before it disappears, with a full-screen blocking area behind it. The animation steps
/// per frame, not per second, and runs whether or not the game is paused.
class ModalWindow : public Script {
public:
    // Layout values.
    SceneObject* window = nullptr;        // the panel that is scaled and shown
    SceneObject* blockingArea = nullptr;  // full-screen input catcher shown while open

    /// Called on every Show(), before the opening animation starts. Set by subclasses.
    std::function<void()> OnShow;
    /// Called when a closing animation has finished and the window is hidden. Set by subclasses.
    std::function<void()> OnClose;

    const float speedScale = 0.08f;  // scale change per frame of both animations

    /// Opens: OnShow, stop the running animation, start growing from the current scale.
    void Show();
    /// Closes: stop the running animation, start shrinking from the current scale.
    void Hide();

    /// Hidden, Opening, Open or Closing (tests, tools).
    enum class State { Hidden, Opening, Open, Closing };
    State state() const { return state_; }

    /// First enable: panel at scale 0.2, panel and blocking area hidden.
    void OnFirstEnable() override;

private:
    Routine Open();
    Routine Close();
    State state_ = State::Hidden;
};
