#pragma once

#include <string>
#include <vector>

#include "engine/input/UiInputModule.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

/// An engine with the UI input module installed, a 2560 × 1440 screen (one pixel per canvas unit)
/// and an EventSystem, plus helpers to lay out rectangles and to tap.
struct UiFixture : EngineFixture {
    UiInputModule input;
    SceneObject* eventSystem = nullptr;

    UiFixture() {
        device.SetScreenSize(2560, 1440);
        engine->AddModule(&input);
        eventSystem = SceneObject::Create("EventSystem");
        eventSystem->AddScript<EventSystem>();
    }
    ~UiFixture() { Input::SetMultiTouchEnabled(true); }

    SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->AddScript<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    /// A rectangle anchored at its parent's centre: `center` is its offset from there, in canvas units.
    static SceneObject* MakeRect(SceneObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddScript<RectTransform>()->sizeDelta = size;
        o->SetLocalPosition({center.x, center.y, 0});
        return o;
    }
    /// A rectangle that stretches over its whole parent.
    static SceneObject* MakeStretched(SceneObject* parent, const std::string& name) {
        return RectTransform::CreateStretched(name, parent);
    }
    /// Finger down in one frame, up in the next, at the same pixel.
    void Tap(Vec2 pixel, int finger = 0) {
        input.PushDown(finger, pixel);
        Step();
        input.PushUp(finger, pixel);
        Step();
    }
};
