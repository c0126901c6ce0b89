#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalValues.h"
#include "platform/FrameClock.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "tests/engine/EngineFixture.h"

namespace {
/// Counts how far its routines got; `pauseFlag` stands for the game's pause (routines ignore it).
class Runner : public Script {
public:
    int steps = 0;
    long long startedAtFrame = -1;
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    Routine FrameSteps(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await WaitFrame{};
        }
        ++steps;
    }
    Routine Seconds(float s) {
        startedAtFrame = FrameClock::frameCount;
        co_await WaitSeconds{s};
        ++steps;
    }
    Routine Guarded() {
        // The local's destructor proves the coroutine frame is destroyed with its owner.
        std::shared_ptr<int> keep = alive;
        for (;;) {
            ++steps;
            co_await WaitFrame{};
        }
    }
};

class Routines : public ::testing::Test, public EngineFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        runner = SceneObject::Create("runner")->AddScript<Runner>();
        Step();
    }
};
}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartCallThenOneStepPerFrame) {
    runner->StartRoutine(runner->FrameSteps(3));
    EXPECT_EQ(runner->steps, 1);
    Step();
    EXPECT_EQ(runner->steps, 2);
    Step(5);
    EXPECT_EQ(runner->steps, 4);
    EXPECT_EQ(engine->LiveRoutineCount(), 0);
}

TEST_F(Routines, SecondWaitsCountFrameTime) {
    // 0.2 s at 1/60 s per frame is exactly 12 frames.
    runner->StartRoutine(runner->Seconds(0.2f));
    Step(11);
    EXPECT_EQ(runner->steps, 0);
    Step();
    EXPECT_EQ(runner->steps, 1);
}

TEST_F(Routines, FixedWaitsKeepRunningWhileTheGameIsPaused) {
    // The pause flag stops the game's timers, never the frame clock: a wait ends on time.
    GlobalValues::isPause = true;
    runner->StartRoutine(runner->Seconds(1.0f));
    Step(59);
    EXPECT_EQ(runner->steps, 0);
    Step();
    EXPECT_EQ(runner->steps, 1);
    GlobalValues::isPause = false;
}

TEST_F(Routines, StopAllStopsEveryRoutineOfTheScript) {
    runner->StartRoutine(runner->Guarded());
    runner->StartRoutine(runner->FrameSteps(100));
    EXPECT_EQ(runner->alive.use_count(), 2);
    runner->StopAllRoutines();
    int before = runner->steps;
    Step(3);
    EXPECT_EQ(runner->steps, before);
    EXPECT_EQ(runner->alive.use_count(), 1);
}

TEST_F(Routines, AStopFromInsideTheRunningRoutineEndsItAtItsNextWait) {
    struct SelfStopper : Script {
        int after = 0;
        Routine Body() {
            StopAllRoutines();
            ++after;  // still runs: the routine ends when it next suspends
            co_await WaitFrame{};
            ++after;
        }
    };
    auto* s = SceneObject::Create("s")->AddScript<SelfStopper>();
    Step();
    s->StartRoutine(s->Body());
    Step(2);
    EXPECT_EQ(s->after, 1);
}

TEST_F(Routines, DestroyingTheOwnerWhileSuspendedEndsTheRoutineSafely) {
    std::weak_ptr<int> probe = runner->alive;
    runner->StartRoutine(runner->Guarded());
    SceneObject::Destroy(&runner->object());
    Step(3);
    EXPECT_EQ(engine->LiveRoutineCount(), 0);
    EXPECT_TRUE(probe.expired());
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutinesButNotItsRepeatingTimer) {
    int ticks = 0;
    runner->InvokeRepeating([&] { ++ticks; }, 0.5f, 0.5f);
    runner->StartRoutine(runner->Guarded());
    runner->object().SetActive(false);
    Step(60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(engine->LiveRoutineCount(), 1);  // only the timer
    runner->CancelInvoke();
    Step();
    EXPECT_EQ(engine->LiveRoutineCount(), 0);
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    runner->object().SetActive(false);
    runner->StartRoutine(runner->FrameSteps(1));
    EXPECT_EQ(runner->steps, 0);
    EXPECT_EQ(engine->LiveRoutineCount(), 0);
}

// Frames of ended routines are handed out again: routines of several frame sizes, alive together
// and ended in a shuffled order, then started again, must each keep their own locals.
TEST_F(Routines, ReusedFramesNeverShareOneRoutinesLocals) {
    struct Worker : Script {
        int bad = 0;
        Routine Small(int id, int frames) {
            int mine = id;
            for (int i = 0; i < frames; ++i) co_await WaitFrame{};
            if (mine != id) ++bad;
        }
        Routine Large(int id, int frames) {
            int mine[100];
            for (int& m : mine) m = id;
            for (int i = 0; i < frames; ++i) co_await WaitFrame{};
            for (int m : mine)
                if (m != id) ++bad;
        }
    };
    auto* w = SceneObject::Create("worker")->AddScript<Worker>();
    Step();
    for (int round = 0; round < 3; ++round) {
        for (int id = 0; id < 40; ++id) {
            int frames = 1 + (id * 7 + round) % 5;
            w->StartRoutine(id % 2 ? w->Small(id, frames) : w->Large(id, frames));
        }
        EXPECT_EQ(engine->LiveRoutineCount(), 40);
        Step(6);
        EXPECT_EQ(engine->LiveRoutineCount(), 0);
    }
    EXPECT_EQ(w->bad, 0);
}
