#pragma once

#include <array>

#include "screens/ModalWindow.h"

class Image;
class RewardItem;

/// The daily reward window with its three cards. A badge on the menu shows while a card can be
/// claimed; it is re-evaluated when the window closes, not at the claim.
class RewardWindow : public ModalWindow {
public:
    // Layout values.
    Image* notificationIcon = nullptr;  // the badge on the menu
    std::array<RewardItem*, 3> rewardItems{};

    /// Init() on every card.
    void InitRewardCards();
    /// Shows the badge exactly when a card can be claimed; also the window's close callback.
    void CheckNotificator();

    /// Creation: the cards are set up.
    void OnCreate() override;
    /// First enable: the window hides; the close callback is set and the badge evaluated.
    void OnFirstEnable() override;
};
