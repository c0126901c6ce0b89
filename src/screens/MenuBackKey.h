#pragma once

#include <functional>
#include <vector>

#include "platform/Script.h"

class ModalWindow;

/// The back key in the menu (Escape on the desktop, the back key on Android): a press closes what
/// is open (the story slides or video, else a window: shop, quests, rewards, settings) first, and
/// only a press with nothing open leaves the game. One press does one thing, however long it is
/// held.
class MenuBackKey : public Script {
public:
    std::vector<ModalWindow*> windows;  // layout value: the menu's windows, all in this scene
    /// Layout value: overlays drawn over the windows; each closes its own when shown and says
    /// whether it did. Asked before the windows.
    std::vector<std::function<bool()>> overlays;

    /// Each frame on Android and the desktop: acts once per press of the key.
    void OnUpdate() override;

private:
    bool pressHandled_ = false;
};
