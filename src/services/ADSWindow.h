#pragma once

#include "screens/ModalWindow.h"

class Button;
class Image;

/// The continue offer after a fatal hit: a 6-second countdown ring and two ways to continue,
/// a rewarded video or one crystal. The countdown runs on frame time, so it proceeds while the run
/// is paused. It ends in ResumeGame (reward earned, crystal paid) or in the result window. The
/// first tap on either button ends the choice: both buttons take no more taps until the offer is
/// shown again, so one offer gives at most one continue or one result.
class ADSWindow : public ModalWindow {
public:
    // Layout values.
    Button* btnADS = nullptr;  // watch a video and continue
    Button* btnCry = nullptr;  // pay one crystal and continue
    Image* fill = nullptr;     // countdown ring, fill 1 full .. 0 empty

    float baseTime = 6;  // seconds of the countdown
    float time = 6;      // seconds left
    bool isActiveTimer = false;

    /// The OnShow hook: shows the buttons that can pay and starts the countdown.
    void StartTimer();
    /// Watch button: offer a rewarded video (nothing when ads are used up today or the choice is made).
    void ViewADS();
    /// Crystal button: pay one crystal (when there is one) and continue, unless the choice is made.
    void ViewCry();
    /// Hides the offer at once and opens the result window; also the video's failure callback.
    void CloseAndShowResult();

    /// Creation: ring full, OnShow = StartTimer.
    void OnCreate() override;
    /// Each frame while counting: the ring empties; at 0 the offer closes into the result.
    void OnUpdate() override;

private:
    /// Opens or ends the choice: the flag the taps test, and the buttons' interactable state.
    void SetChoiceOpen(bool open);
    bool choiceOpen_ = false;  // true from StartTimer until the first tap or the countdown's end
};
