#pragma once

#include <cstdint>

#include "platform/Script.h"

/// The first-run tutorial. For now only the shared state the run reads: the tutorial is off and
/// completing a step does nothing until the tutorial screens exist.
class Tutorial : public Script {
public:
    static inline bool isTutorOn = false;        // the tutorial runs in this run
    static inline int32_t numStep = 0;           // 0 waiting, 1 drag, 2 shoot, 3 done
    static inline Tutorial* instance = nullptr;  // the tutorial of the current scene, or null

    /// Reports a drag (step 1) or a shot (step 2). Safe to call with no tutorial in the scene.
    static void CompleteStep();

    void OnCreate() override;
    void OnDestroy() override;
    ~Tutorial() override;
};
