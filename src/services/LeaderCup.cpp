/*
 * Passes the button press on to the single Leaderboard, or does nothing when there is none to be
 * had.
 */
#include "services/LeaderCup.h"

#include "services/Leaderboard.h"

void LeaderCup::ShowLeaderboard() {
    if (Leaderboard* board = Leaderboard::instance()) board->ShowLeaderboard();
}
