/*
 * Deactivates the object that delivers UI input, then counts frame time until a caller or the time
 * limit reactivates it. Calls do not nest: one activation ends the block however many disables
 * came before.
 */
#include "controls/EventSystemBlocker.h"

#include <string>

#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

EventSystemBlocker::~EventSystemBlocker() {
    // A blocker created later may have taken the slot, and it must stay registered.
    if (instance == this) instance = nullptr;
}

void EventSystemBlocker::OnCreate() {
    instance = this;
}

void EventSystemBlocker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EventSystemBlocker::DisableEventSystem() {
    timeInDisable = 0;
    isBlock = true;
    if (eventSystemObject) {
        eventSystemObject->SetActive(false);
    } else {
        Log::Error("CONTROLS: EventSystemBlocker on '" + object().name() +
                   "' has no UI input object to switch off");
    }
}

void EventSystemBlocker::ActivateEventSystem() {
    timeInDisable = 0;
    isBlock = false;
    if (eventSystemObject) eventSystemObject->SetActive(true);
}

void EventSystemBlocker::OnUpdate() {
    if (!isBlock) return;
    // A safety net: an animation that never switches input back on must not lock the player out.
    if (timeInDisable < maxTimeInDisable) {
        // The limit is tested before adding, so release comes on the update after the total
        // reaches it.
        timeInDisable += FrameClock::deltaTime;
    } else {
        ActivateEventSystem();
    }
}
