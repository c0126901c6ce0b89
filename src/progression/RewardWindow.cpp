/*
 * Sets up the cards on creation, then derives the badge from their isRewarded flags, so the cards
 * must be initialised before the first check.
 */
#include "progression/RewardWindow.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "progression/RewardItem.h"

void RewardWindow::OnCreate() {
    InitRewardCards();
}

void RewardWindow::OnFirstEnable() {
    ModalWindow::OnFirstEnable();
    OnClose = [this] { CheckNotificator(); };
    CheckNotificator();
}

void RewardWindow::InitRewardCards() {
    for (RewardItem* item : rewardItems)
        if (item) item->Init();
}

// One unclaimed card is enough; null slots count as nothing to claim.
void RewardWindow::CheckNotificator() {
    if (!notificationIcon) return;
    bool claimable = false;
    for (RewardItem* item : rewardItems)
        if (item && !item->isRewarded) claimable = true;
    notificationIcon->object().SetActive(claimable);
}
