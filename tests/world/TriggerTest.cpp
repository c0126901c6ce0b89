/*
 * Checks the trigger area that runs its enter actions and wakes a list of movers, at once or one
 * after another. The tests call OnTriggerBegin() directly, so no collision has to be staged, and
 * then step frames to let delayed wake-ups arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/world2d/Collider.h"
#include "tests/world/HazardFixture.h"
#include "world/Moving.h"
#include "world/ObjectActivator.h"

namespace {

// One trigger area with its box, the given number of movers in list order, and a character
// collider to enter it. The constructor steps a frame so the objects are created before a test
// uses them.
struct TriggerRig : HazardFixture {
    ObjectActivator* area = nullptr;
    Collider* box = nullptr;
    Collider* visitor = nullptr;
    std::vector<Moving*> movers;

    explicit TriggerRig(int moverCount) {
        SceneObject* o = SceneObject::Create("trigger");
        box = o->AddScript<Collider>();
        box->SetCategory(Collider::Trigger);
        area = o->AddScript<ObjectActivator>();
        for (int i = 0; i < moverCount; ++i) {
            auto* m = SceneObject::Create("mine")->AddScript<Moving>();
            movers.push_back(m);
            area->movingEnemys.emplace_back(m);
        }
        SceneObject* body = SceneObject::Create("character");
        visitor = body->AddScript<Collider>();
        visitor->SetCategory(Collider::Character);
        Step();
    }
};

}  // namespace

TEST(TriggerArea, FiresItsActionsOnceInOrderAndSwitchesItsBoxOff) {
    TriggerRig rig(2);
    std::vector<int> fired;
    // The middle action calls back into the area while its actions are running; 1 and 3 on either
    // side show that the rest still follow in order.
    rig.area->onEnterActions = {[&] { fired.push_back(1); }, [&] { rig.area->ActivateMoteEnemysMove(); },
                                [&] { fired.push_back(3); }};
    rig.area->OnTriggerBegin(*rig.visitor);
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    EXPECT_TRUE(rig.movers[0]->isActivate);
    EXPECT_TRUE(rig.movers[1]->isActivate);
    EXPECT_FALSE(rig.box->enabled());

    rig.Step();
    // The direct call bypasses the disabled box, so the area itself has to ignore a second entry.
    rig.area->OnTriggerBegin(*rig.visitor);  // entered again: nothing
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(TriggerArea, DelayedWakeUpsComeAtZeroHalfAndOneSecondAndSkipADestroyedMover) {
    for (bool destroyMiddle : {false, true}) {
        TriggerRig rig(3);
        if (destroyMiddle) {
            SceneObject::Destroy(&rig.movers[1]->object());
            rig.Step();
        }
        // Pausing does not hold the wake-ups back.
        GlobalValues::isPause = true;
        rig.area->onEnterActions = {[&] { rig.area->ActivateEnemysMoveWithDelay(0.5f); }};
        rig.area->OnTriggerBegin(*rig.visitor);
        std::vector<int> wokeAt(3, -1);
        // Looks before stepping, so frame 0 means woken during the entry itself. With 0.5 s
        // between movers at 60 frames a second, the others are due near frames 30 and 60.
        for (int frame = 0; frame <= 90; ++frame) {
            for (size_t i = 0; i < 3; ++i) {
                bool gone = destroyMiddle && i == 1;
                // `gone` is tested first so that the destroyed mover's pointer is never followed.
                if (!gone && wokeAt[i] < 0 && rig.movers[i]->isActivate) wokeAt[i] = frame;
            }
            rig.Step();
        }
        EXPECT_EQ(wokeAt[0], 0);
        if (!destroyMiddle) {
            EXPECT_NEAR(wokeAt[1], 30, 1);
        }
        // The third mover keeps its place even when the second is destroyed: it wakes near frame
        // 60 and does not move up to 30.
        EXPECT_NEAR(wokeAt[2], 60, 1);
    }
}

TEST(TriggerArea, EmptyMoverListsDoNothing) {
    TriggerRig rig(0);
    rig.area->ActivateMoteEnemysMove();
    rig.area->ActivateEnemysMoveWithDelay(0.5f);
    // Sixty frames cover two of the half-second delays, so a wake-up scheduled by mistake would
    // have time to run.
    rig.Step(60);
    SUCCEED();
}
