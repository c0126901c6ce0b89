#pragma once

#include <cstdint>
#include <string>

#include "economy/TypeMoney.h"
#include "platform/Script.h"
#include "progression/QuestList.h"

class Image;
class SceneObject;
class Text;

/// One card of the quest window: a quest kind's description, its progress bar and its reward,
/// with a claim button once the kind's counter reaches the target and a check mark once claimed.
class QuestItem : public Script {
public:
    // Layout values.
    Text* name = nullptr;                 // the slot's title (easy, medium, hard)
    Image* icon = nullptr;                // shows the kind's icon
    Text* description = nullptr;          // what to do, with the target filled in
    Text* progress = nullptr;             // "240/300"
    Text* reward = nullptr;               // the amount paid
    Image* check = nullptr;               // the check mark of a claimed quest
    Image* typeReward = nullptr;          // the currency icon next to the amount
    std::string iconCry;                  // crystal sprite
    std::string iconGold;                 // coin sprite
    Image* fillProgress = nullptr;        // horizontal fill 0..1
    SceneObject* progressObj = nullptr;   // bar and progress text
    SceneObject* getRewardObj = nullptr;  // the claim button
    SceneObject* completeObj = nullptr;   // the "done" mark

    // State.
    int32_t idQuest = 0;      // the kind shown
    int32_t valueReward = 0;  // amount paid on claim
    TypeMoney typeValueReward = TypeMoney::gold;
    bool isNeedReward = false;  // finished and not yet claimed

    /// Draws the card for kind `id` from the catalogue `content` with the kind's `icon` sprite,
    /// reading the kind's counter and claim mark from the store. A kind outside 0..4 is logged
    /// and leaves the card as it was.
    void SetInfo(int32_t id, const QuestList::Table& content, const std::string& icon);
    /// The claim button: marks the kind claimed and pays its reward. Does nothing unless the card
    /// awaits a claim and the store has no claim of this kind since the draw.
    void GetReward();

    /// Adds to the stored coin balance (saturating) and refreshes every currency label.
    static void AddGold(int32_t added);
    /// Adds to the stored crystal balance (saturating) and refreshes every currency label.
    static void AddCry(int32_t added);

private:
    void ShowClaimed(bool claimed);
};
