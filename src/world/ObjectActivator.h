#pragma once

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Script.h"

class Collider;
class Moving;

/// An invisible trigger area of a room. The first contact fires its action list in order and
/// switches the area's own box off, so it never fires again.
class ObjectActivator : public Script {
public:
    // Layout values.
    std::vector<std::function<void()>> onEnterActions;  // fired in order on the first contact
    std::vector<Ref<Moving>> movingEnemys;              // movers woken by the Activate... actions
    Collider* colider = nullptr;                        // the area's box; null = the object's own Collider

    /// Asks the run controller for an investigator / an oil drone.
    void CallInvestigator();
    void CallOilDrone();
    /// Wakes every live mover of movingEnemys at once.
    void ActivateMoteEnemysMove();
    /// Wakes the movers one after another, `delay` seconds of frame time apart (paused or not).
    void ActivateEnemysMoveWithDelay(float delay);

    /// Creation: finds the area's box when the layout did not name one.
    void OnCreate() override;
    /// First contact: fire the actions, then disable the box.
    void OnTriggerBegin(Collider& other) override;

    /// True once the area has fired.
    bool fired() const { return fired_; }

private:
    Routine WakeWithDelay(float delay);
    bool fired_ = false;
};
