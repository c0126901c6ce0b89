#pragma once

#include "screens/ModalWindow.h"

/// The pause window: opening it pauses the run at once, closing it resumes the run once the
/// closing animation has finished.
class PauseWindow : public ModalWindow {
public:
    /// Creation: OnShow pauses, OnClose resumes.
    void OnCreate() override;

    void Pause();
    void UnPause();
};
