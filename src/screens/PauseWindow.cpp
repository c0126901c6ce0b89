/*
 * Ties the window to the run through the base's callbacks; with no GameController both handlers do
 * nothing.
 */
#include "screens/PauseWindow.h"

#include "core/GameController.h"

void PauseWindow::OnCreate() {
    OnShow = [this] { Pause(); };
    OnClose = [this] { UnPause(); };
}

void PauseWindow::Pause() {
    if (GameController::instance) GameController::instance->Pause();
}

void PauseWindow::UnPause() {
    if (GameController::instance) GameController::instance->UnPause();
}
