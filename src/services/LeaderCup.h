#pragma once

#include "platform/Script.h"

/// The cup button of the menu: opens the leaderboard.
class LeaderCup : public Script {
public:
    void ShowLeaderboard();
};
