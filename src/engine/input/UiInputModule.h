#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/input/InputEvent.h"
#include "platform/Vec2.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

class PointerHandler;
class SceneObject;
class Script;

/// Owns the per-frame touch and key state (what Input answers) and routes UI pointer events.
///
/// Backends push raw events with Push() at any time (SDL: while pumping its events before
/// Engine::Step; headless: the input script before each frame). At the input phase of the next
/// frame the module applies them in push order:
///   - the touch list and keys of Input for this frame (see Input);
///   - a finger going down presses the topmost UI element under it that takes pointer events
///     (PointerHandler), unless a raycast-blocking graphic lies over it or the EventSystem is off;
///     moves of that finger are its drags, lifting it is its release, followed by a click when it
///     is lifted over the same element. A pressed element that goes inactive gets nothing more.
///   - every event goes to each enabled pointer-handling script of the element, in the order the
///     scripts were added (a button and its click sound both hear the click).
///
/// One module per engine: `UiInputModule input; engine.AddModule(&input);` It removes itself
/// from the engine when destroyed.
class UiInputModule : public EngineModule {
public:
    /// What lies under a screen point: the element that takes the event, or nothing.
    struct Hit {
        SceneObject* object = nullptr;
        PointerHandler* handler = nullptr;  // the first of the element's handlers
        Script* script = nullptr;           // that handler as a script
    };

    UiInputModule();
    ~UiInputModule() override;
    UiInputModule(const UiInputModule&) = delete;
    UiInputModule& operator=(const UiInputModule&) = delete;

    /// The newest live module (what Input reads), or nullptr.
    static UiInputModule* Current();

    /// Queues a raw event; it takes effect at the next input phase, in push order.
    void Push(const InputEvent& event);
    void PushDown(int finger, Vec2 position) { Push(InputEvent::Down(finger, position)); }
    void PushMove(int finger, Vec2 position) { Push(InputEvent::Move(finger, position)); }
    void PushUp(int finger, Vec2 position) { Push(InputEvent::Up(finger, position)); }
    void PushKeyDown(Input::Key key) { Push(InputEvent::KeyDown(key)); }
    void PushKeyUp(Input::Key key) { Push(InputEvent::KeyUp(key)); }

    /// The element a press at `screenPoint` (pixels, y down) would go to, ignoring the EventSystem.
    Hit Raycast(Vec2 screenPoint) const;

    // State of the current frame (Input reads it).
    const std::vector<Input::Touch>& touches() const { return touches_; }
    bool keyDown(Input::Key key) const { return keyDown_[Index(key)]; }
    bool keyHeld(Input::Key key) const { return keyHeld_[Index(key)] || keyDown_[Index(key)]; }

    void OnInputPhase() override;
    void OnSceneLoaded() override;

    /// Sees every raw event as the input phase applies it (the replay recorder listens here).
    std::function<void(const InputEvent&)> onApply;

private:
    /// One pointer-handling script of a pressed element.
    struct Target {
        Script* script = nullptr;
        PointerHandler* handler = nullptr;
    };
    struct Press {
        int fingerId = 0;
        SceneObject* object = nullptr;
        std::vector<Target> targets;  // the element's handlers at the press, in the order added
        std::weak_ptr<bool> alive;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };

    static int Index(Input::Key key) { return key == Input::Key::Space ? 0 : 1; }
    void BeginFrame();
    void Apply(const InputEvent& e);
    bool Ignored(int finger) const;
    Input::Touch* FindTouch(int finger);
    void PointerDown(int finger, Vec2 p);
    void PointerMove(int finger, Vec2 p);
    void PointerUp(int finger, Vec2 p);
    void DropPress(int finger);
    Press* FindPress(int finger);
    static bool StillThere(const Press& press);
    /// Calls `deliver` on each target still enabled, while the element lives.
    template <typename Fn>
    static void DeliverToAll(const std::vector<Target>& targets, const std::weak_ptr<bool>& alive,
                             Fn deliver);
    static PointerEventData EventFor(const Press& press, Vec2 position, Vec2 delta);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> applying_;
    std::vector<Input::Touch> touches_;
    std::vector<int> ignoredFingers_;  // down while multi-touch was off and another finger was down
    std::vector<Press> presses_;
    std::vector<Target> dragTargets_;  // a drag's copy of its targets (handlers may end presses)
    bool keyDown_[2] = {false, false};
    bool keyHeld_[2] = {false, false};
};
