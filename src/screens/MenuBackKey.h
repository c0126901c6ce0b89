#pragma once

#include <vector>

#include "platform/Script.h"

class ModalWindow;

/// The back key in the menu (Escape on the desktop, the back key on Android): a press closes the
/// open window (shop, quests, rewards) first, and only a press with no window open leaves the
/// game. One press does one of the two, however long it is held.
class MenuBackKey : public Script {
public:
    std::vector<ModalWindow*> windows;  // layout value: the menu's windows, all in this scene

    /// Each frame on Android and the desktop: acts once per press of the key.
    void OnUpdate() override;

private:
    bool pressHandled_ = false;
};
