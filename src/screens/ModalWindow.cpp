/*
 * Animates a window's scale with two routines, Open and Close. Show and Hide stop the running one
 * before starting their own, so the two never pull the scale in opposite directions.
 */
#include "screens/ModalWindow.h"

#include "platform/SceneObject.h"

void ModalWindow::OnFirstEnable() {
    if (window) {
        window->SetLocalScale({0.2f, 0.2f, 1});
        window->SetActive(false);
    }
    if (blockingArea) blockingArea->SetActive(false);
}

void ModalWindow::Show() {
    if (OnShow) OnShow();
    StopAllRoutines();
    StartRoutine(Open());
}

void ModalWindow::Hide() {
    StopAllRoutines();
    StartRoutine(Close());
}

Routine ModalWindow::Open() {
    state_ = State::Opening;
    if (blockingArea) blockingArea->SetActive(true);
    if (!window) {
        state_ = State::Open;
        co_return;
    }
    window->SetActive(true);
    // From 0.2, steps of 0.08 reach full size in about ten frames; a window reopened halfway
    // through closing needs fewer.
    while (window->localScale().y < 1.0f) {
        Vec3 s = window->localScale();
        s = {s.x + speedScale, s.y + speedScale, s.z};
        // The clamp sets z to 0 as the window always did; only x and y matter for a UI panel.
        if (s.x > 1.0f) s = {1, 1, 0};
        window->SetLocalScale(s);
        co_await WaitFrame{};
    }
    state_ = State::Open;
}

Routine ModalWindow::Close() {
    state_ = State::Closing;
    if (window) {
        while (window->localScale().y > 0.2f) {
            Vec3 s = window->localScale();
            window->SetLocalScale({s.x - speedScale, s.y - speedScale, s.z});
            co_await WaitFrame{};
        }
        window->SetActive(false);
    }
    if (blockingArea) blockingArea->SetActive(false);
    state_ = State::Hidden;
    // Reached only when the shrink has run to its end: a Show() during it stops this routine, so a
    // reversed close does not call OnClose.
    if (OnClose) OnClose();
}
