#pragma once

#include <array>
#include <string>

#include "progression/QuestList.h"
#include "screens/ModalWindow.h"

class Image;
class QuestItem;

/// The daily quest window. On the first menu build of a new day of the month it clears the five
/// counters and claim marks and draws three different kinds for the easy, medium and hard slot.
/// A badge on the menu shows while a finished quest awaits its claim; it is re-evaluated when the
/// window closes, not at the claim.
class Quest : public ModalWindow {
public:
    // Layout values.
    Image* notificationIcon = nullptr;                    // the badge on the menu
    std::array<std::string, QuestList::kindCount> icons;  // sprite of each kind, by kind
    std::array<QuestItem*, 3> questItems{};               // easy, medium, hard

    /// Redraws the three cards from the store; also the window's show callback.
    void InitWindow();
    /// Shows the badge exactly when a card awaits a claim; also the window's close callback.
    void CheckNotificator();

    /// Creation (each menu build): a new day of the month draws new quests; then the cards are
    /// drawn and the show callback is set.
    void OnCreate() override;
    /// First enable: the window hides; the close callback is set and the badge evaluated.
    void OnFirstEnable() override;

private:
    void GenerateQuests();
    void ClearQuests();
    /// The three stored slot kinds are kinds and all different (a damaged store may break that).
    bool StoredSlotsValid() const;
};
