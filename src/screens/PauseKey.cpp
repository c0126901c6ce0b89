#include "screens/PauseKey.h"

#include "core/GlobalValues.h"
#include "platform/Device.h"
#include "platform/input/Input.h"
#include "screens/PauseWindow.h"

void PauseKey::OnUpdate() {
    if (!pause || Device::Current().GetPlatform() != Device::Platform::Desktop) return;
    if (!Input::GetKeyDown(Input::Key::Escape)) return;
    switch (pause->state()) {
        case ModalWindow::State::Open:
        case ModalWindow::State::Opening:
            pause->Hide();
            break;
        case ModalWindow::State::Closing:
            pause->Show();
            break;
        case ModalWindow::State::Hidden:
            // A run held by something else (death, an offer, the tutorial) is not the pause's to take.
            if (!GlobalValues::isPause) pause->Show();
            break;
    }
}
