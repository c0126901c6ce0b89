/*
 * Turns a held key into one action per press: the overlays are asked first, then the windows in
 * list order, and the device quits only when none of them took the press.
 */
#include "screens/MenuBackKey.h"

#include "platform/Device.h"
#include "platform/input/Input.h"
#include "screens/ModalWindow.h"

void MenuBackKey::OnUpdate() {
    Device& device = Device::Current();
    if (device.GetPlatform() == Device::Platform::IPhone) return;  // no back key
    if (!Input::GetKey(Input::Key::Escape)) {
        pressHandled_ = false;
        return;
    }
    if (pressHandled_) return;
    pressHandled_ = true;
    for (const auto& closeShown : overlays)
        if (closeShown && closeShown()) return;
    for (ModalWindow* w : windows) {
        if (!w) continue;
        // A hidden or closing window is passed over, so the press goes on to the next one.
        if (w->state() == ModalWindow::State::Open || w->state() == ModalWindow::State::Opening) {
            w->Hide();
            return;
        }
    }
    device.Quit();
}
