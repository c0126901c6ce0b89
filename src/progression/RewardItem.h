#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Script.h"
#include "progression/TypeReward.h"

class Button;
class DailyPanel;
class Image;
class Monet;
class RewardEffectController;
class Text;

/// One daily reward card: pays its fixed amount once per day of the month. Its only stored state
/// is the day of its last claim, under "LastDayGetReward" followed by its name.
class RewardItem : public Script {
public:
    // Layout values.
    TypeReward typeReward = TypeReward::simple;
    RewardEffectController* rec = nullptr;
    std::array<std::string, 3> sprites;  // the card's picture for each kind, by kind
    std::string spriteGold;              // coin sprite
    std::string spriteCry;               // crystal sprite
    Image* icon = nullptr;               // the card's picture
    Text* header = nullptr;              // the card's title
    Monet* simpleReward = nullptr;       // reward panel of the coin card
    DailyPanel* dailyPanel = nullptr;    // reward panel of the crystal cards
    Button* btnGetReward = nullptr;      // claim button; its first text label shows the state

    // State.
    bool isRewarded = false;    // claimed today
    int32_t addedEveryday = 0;  // the daily amount
    std::string nameCard;       // "Simple", "Small" or "Big": names the stored day

    /// Sets the card up for its kind and evaluates today's claim state.
    void Init();
    /// The claim button: pays, stores today's day and shows the card claimed. Does nothing when
    /// the card is already claimed today.
    void GetReward();
    bool IsRewardedNow() const { return isRewarded; }
    /// The look of the card's kind: effect layers, picture, title and reward panel. The layout
    /// calls it once the kind is set (what an editor would store with the card).
    void ApplyLook();

    /// First activation (the window's first opening) and every later one re-read the stored day.
    void OnCreate() override;
    void OnEnable() override;

private:
    void InitSimpleCard();
    void InitSmallCard();
    void InitBigCard();
    void SetDailyPanel(int32_t everyday);
    void CheckRewardedNow();
    void SetTypeDescription(int id);
    void ShowState(bool claimed);
};
