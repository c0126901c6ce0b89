#pragma once

#include <cstdint>
#include <ostream>
#include <string>

/// One simulated player of the balance tool, played in this process: a calendar of days, each a
/// fresh start of the game (as a player opens the app once a day) against the player's store,
/// kept in memory from day to day. A day opens the menu, claims the reward cards, shops by the
/// player's policy, plays `runsPerDay` runs (idle, or the bot at its level), then opens the menu
/// again, claims the quests it finished and shops once more.
///
/// It writes one JSON object a line to `out`: "run" (per run: played seconds, distance, haul, the
/// deaths with the kind and room of the hazard that dealt the fatal hit, the presses of each
/// power-up button and the seconds of play under the shield and in slow time), "day" (balances,
/// levels, skins, the day's quests and whether each was finished) and at the end "player" (the
/// first day each upgrade level and skin was affordable).
class BalanceWorker {
public:
    static constexpr int kNoLimit = -1, kLevelLimit = -2;

    struct Settings {
        int level = 0;            // 0: idle (never touches the screen); 1..3: the bot's level
        bool skinsFirst = false;  // spending policy: skins first, else upgrades first
        uint64_t seed = 1;        // the game's generator and the bot's
        int days = 7;
        int runsPerDay = 3;
        int64_t capFrames = 30 * 60 * 60;  // a run is ended (and marked capped) after this much play
        /// A what-if for the designers, not the game's rule: after this many presses of one
        /// power-up button in a run the button is switched off for the rest of the run.
        /// kNoLimit: the game's rule (a button may be pressed again and again); kLevelLimit: as
        /// many presses as the button's upgrade level.
        int powerUpLimit = kNoLimit;
        std::string assetsDir;
    };

    /// The calendar's first day; its runs start at 10:00 local time.
    static constexpr int kStartYear = 2027, kStartMonth = 3, kStartDay = 1;

    /// Plays every day; 0, or 2 after printing one line naming what could not be loaded, or 1 when
    /// the game got stuck (a window nobody closes), naming the day and the state.
    static int Run(const Settings& settings, std::ostream& out);
};
