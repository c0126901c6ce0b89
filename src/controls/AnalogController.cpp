#include "controls/AnalogController.h"

#include "controls/Cursor.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "platform/PreferenceStore.h"
#include "screens/Tutorial.h"

void AnalogController::OnCreate() {
    // Read once: a changed setting applies from the next time the play screen is built.
    float setting = PreferenceStore::HasCurrent()
                        ? PreferenceStore::Current().GetFloat(PrefsName::sensitivity, 1.0f)
                        : 1.0f;
    sensitivity = sensitivity * setting;
}

void AnalogController::OnPointerDown(const PointerEventData& /*e*/) {}

void AnalogController::OnDrag(const PointerEventData& e) {
    if (GlobalValues::isPause) {
        // The finger may still be down after the pause: the next drag only takes a new reference.
        isControlled = false;
    } else {
        if (isControlled) {
            // Screen pixels run downwards, world units upwards: a finger moving up moves the cursor up.
            const Vec2 motion = e.position - lastPosition;
            if (cursor) cursor->Move(Vec2{motion.x, -motion.y} * sensitivity);
        } else {
            isControlled = true;
        }
        lastPosition = e.position;
    }
    // The tutorial's drag step waits for any drag, paused or not (it pauses the run itself).
    if (Tutorial::isTutorOn && Tutorial::numStep == 1) Tutorial::CompleteStep();
}

void AnalogController::OnPointerUp(const PointerEventData& /*e*/) {
    isControlled = false;
}
