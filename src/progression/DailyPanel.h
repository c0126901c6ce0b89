#pragma once

#include "platform/Script.h"

class Monet;
class Text;

/// The reward panel of the crystal cards: a fixed "every day" line above the daily amount.
class DailyPanel : public Script {
public:
    Text* everydayText = nullptr;     // layout value; its text is set in the layout
    Monet* rewardEveryday = nullptr;  // layout value: the daily amount and its currency icon
};
