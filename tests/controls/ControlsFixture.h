#pragma once

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "tests/ui/UiFixture.h"

/// The UI fixture with the run-wide factors a control reads put back to normal play afterwards.
struct ControlsFixture : UiFixture {
    SceneObject* canvas = nullptr;

    ControlsFixture() {
        GlobalValues::isPause = false;
        canvas = MakeCanvas("canvas");
    }
    ~ControlsFixture() {
        engine.reset();
        GlobalValues::isPause = false;
        GameController::badSensitivity = 1;
        GameController::reverseControl = 1;
    }
    /// One finger goes down, moves through `path` (one frame per point) and lifts at the last point.
    void Drag(Vec2 from, std::initializer_list<Vec2> path, int finger = 0) {
        input.PushDown(finger, from);
        Step();
        Vec2 last = from;
        for (Vec2 p : path) {
            input.PushMove(finger, p);
            Step();
            last = p;
        }
        input.PushUp(finger, last);
        Step();
    }
};
