/*
 * Passes a fixed flag to the input layer, logs the change and keeps no copy of the state.
 */
#include "controls/MultiTouchController.h"

#include "platform/Log.h"
#include "platform/input/Input.h"

void MultiTouchController::MultiTouchOff() {
    Input::SetMultiTouchEnabled(false);
    Log::Info("MultiTouch Off");
}

void MultiTouchController::MultiTouchOn() {
    Input::SetMultiTouchEnabled(true);
    Log::Info("MultiTouch On");
}
