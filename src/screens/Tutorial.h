#pragma once

#include <cstdint>

#include "platform/Routine.h"
#include "platform/Script.h"

class Button;
class Image;
class Text;

/// The first-run tutorial: step 1 asks for a drag on the stick area (hand and caption, faded out
/// by the drags), step 2 for a shot (caption and the shot button). Each step pauses the run until
/// the player acts; finishing step 2 stores "IsTutorOn" false for good. The stick's drag handler
/// and the gun report through CompleteStep while the tutorial is on.
class Tutorial : public Script {
public:
    // Layout values
    Image* handImage = nullptr;         // the hand showing the drag gesture (step 1)
    Image* descriptionBack = nullptr;   // the caption's background panel (both steps)
    Text* description = nullptr;        // the caption (both steps)
    Button* shot = nullptr;             // the player's shot button, hidden until step 2
    Script* analogControler = nullptr;  // the stick's touch area (its AnalogController), hidden until step 1

    static inline bool isTutorOn = false;        // the tutorial runs in this run
    static inline int32_t numStep = 0;           // 0 waiting, 1 drag, 2 shoot, 3 done
    static inline Tutorial* instance = nullptr;  // the tutorial of the current scene, or null

    /// Reports a drag (step 1) or a shot (step 2). Safe to call with no tutorial in the scene.
    static void CompleteStep();

    /// Creation: reads the stored flag and, while it is on, hides the shot button and the stick area.
    void OnCreate() override;
    /// First enable: the first step starts 1.5 s later.
    void OnFirstEnable() override;
    void OnDestroy() override;
    ~Tutorial() override;

private:
    Routine Delay();
    void CallTutorial();
    void Step();
    void ShowOrHideFirstStep(bool state);
    void ShowOrHidSecondtStep(bool state);
    void GoToInvisibility(float speedToInvis);
};
