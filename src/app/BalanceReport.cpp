/*
 * Turns the JSON records printed by the simulated players into a folder of CSV files and one HTML
 * page. Parse comes first and sorts one player's lines into runs, days and the days on which items
 * became affordable; later code reads some fields without checking them again because Parse has.
 * Write then has Count fold the players into one Tally with a part for each skill level, and from
 * that, with the raw records for three of the files, it makes the tables, charts and target
 * checks. The page is written last, after the CSV files.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/SvgChart.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// Indexed by the slot number of a quest, as kQuestKinds is by its kind; both numbers come from the
// day records, so the order here must match the one the players use.
constexpr const char* kSlotNames[3] = {"easy", "medium", "hard"};
constexpr const char* kQuestKinds[5] = {"distance", "runs", "power-ups", "coins", "kills"};
// The power-up buttons as the players name them in their run records, and as the report shows them.
constexpr const char* kPowerUps[3] = {"magnet", "shield", "slow"};
constexpr const char* kPowerUpTitles[3] = {"magnet", "shield", "slow time"};
// Bins of a run's rooms for the death rate, each twice as long as the one before: the runs that
// get far are few, so their rooms are pooled more.
constexpr int kPlaceEdges[] = {0, 10, 20, 40, 80, 160, 320, 640, 1280, 2560, 1 << 30};
// Eleven edges make ten bins. Bin b holds rooms from edge b up to, but not including, edge b + 1,
// and the last one is open-ended in practice because its upper edge is 1 << 30.
constexpr int kPlaceBins = static_cast<int>(std::size(kPlaceEdges)) - 1;
constexpr double kRoomWidth = 28;  // metres per room

// Takes the first bin whose upper edge lies above the room: room 25 is not below 10 or 20 but is
// below 40, so it falls in bin 2, rooms 20 to 39. Rooms past the last edge share the last bin.
int PlaceBin(int room) {
    for (int b = 0; b < kPlaceBins; ++b)
        if (room < kPlaceEdges[b + 1]) return b;
    return kPlaceBins - 1;
}
// Compared with the lower edge of a bin in Targets, so it should stay one of kPlaceEdges; with 50,
// the whole bin 40 to 79 would be left out.
constexpr int kSpeedCapRoom = 40;

std::string N(double v, int digits = 1) {
    return SvgChart::Number(v, digits);
}

/// Everything the report shows, counted once from the players.
struct Tally {
    // Samples of one skill level. The vectors for seconds, distance, coins, crystals and each
    // button get one entry per run, while lives gets one per death plus one for the unfinished
    // life of a capped run, so its length differs.
    struct Level {
        std::vector<double> seconds, distance, coins, crystals, lives;
        int runs = 0, capped = 0, deaths = 0, survivedCap = 0;
        double longestLife = 0;
        std::map<std::string, int> byKind;
        std::map<int, int> byRoom;
        std::map<int, int> deathsAt;   // by the bin of the room's place in the run
        std::map<int, double> passes;  // rooms passed in each bin, over all runs
        // Keyed by player index, not by the seed itself: an index stands for the same seed at
        // every level, which lets Targets pair the levels.
        std::map<int, double> medianRunOfSeed;
        std::map<std::string, std::array<int, 2>> quests;               // "slot kind": offered, done
        std::map<std::string, std::array<std::vector<int>, 2>> afford;  // item: days per profile
        std::map<int, std::vector<double>> moneyByDay;
        std::array<std::vector<double>, 3> presses;   // per power-up button, per run
        double played = 0, shielded = 0, slowed = 0;  // seconds of play, over all runs
    };
    std::array<Level, BalanceReport::kLevels> levels;
    std::vector<std::string> items;  // in the order the players list them
};

// Walks the runs, deaths and days once. Numbers are read with defaults, so an absent one counts as
// 0 rather than stopping the report; the deaths and quests arrays are read directly, since Parse
// lets no run or day through without them.
Tally Count(const std::vector<BalanceReport::Player>& players, int capMinutes) {
    Tally t;
    for (const auto& p : players) {
        auto& L = t.levels[static_cast<size_t>(std::clamp(p.level, 0, 3))];
        std::vector<double> own;
        for (const auto& r : p.runs) {
            const double seconds = r.value("seconds", 0.0);
            L.seconds.push_back(seconds);
            own.push_back(seconds);
            L.distance.push_back(r.value("distance", 0));
            L.coins.push_back(r.value("coins", 0));
            L.crystals.push_back(r.value("crystals", 0));
            L.runs += 1;
            const bool capped = r.value("capped", false);
            if (capped) L.capped += 1;
            // A run without a presses object still adds a 0 for each button. Leaving it out would
            // take the median over only part of the runs.
            for (size_t k = 0; k < 3; ++k)
                L.presses[k].push_back(r.contains("presses") ? r["presses"].value(kPowerUps[k], 0) : 0);
            L.played += seconds;
            L.shielded += r.value("shielded", 0.0);
            L.slowed += r.value("slowed", 0.0);
            double livedBefore = 0;
            for (const auto& d : r["deaths"]) {
                const double life = d.value("life", 0.0);
                livedBefore += life;
                L.lives.push_back(life);
                L.longestLife = std::max(L.longestLife, life);
                L.deaths += 1;
                L.byKind[d.value("kind", std::string("unknown"))] += 1;
                L.byRoom[d.value("room", -1)] += 1;
                // A missing or negative index counts as the first room, as there is no bin for an
                // unknown place.
                L.deathsAt[PlaceBin(std::max(0, d.value("index", 0)))] += 1;
            }
            if (capped) {
                // A run capped at 1800 s with deaths after lives of 500 and 700 s leaves an open
                // life of 600 s. The floor at 0 covers recorded lives that add up to more than the
                // run.
                const double life = std::max(0.0, seconds - livedBefore);
                L.lives.push_back(life);  // censored: it would have gone on
                L.longestLife = std::max(L.longestLife, life);
                // One second of slack, so a life of 1799 s counts as a full 30 minutes. Under a
                // shorter cap no life can be judged, and the count stays 0.
                if (life >= 30 * 60 - 1 && capMinutes >= 30) L.survivedCap += 1;
            }

            // Spreads the rooms of the run over the bins. At 280 m the run is in its 11th room, so
            // bin 0 gets 10 and bin 1 gets 1; the room the run ended in counts as passed too.
            const int rooms = static_cast<int>(r.value("distance", 0) / kRoomWidth) + 1;
            for (int b = 0; b < kPlaceBins && kPlaceEdges[b] < rooms; ++b)
                L.passes[b] += std::min(rooms, kPlaceEdges[b + 1]) - kPlaceEdges[b];
        }
        L.medianRunOfSeed[p.index] = BalanceReport::Median(own);
        for (const auto& d : p.days) {
            L.moneyByDay[d.value("day", 0)].push_back(d.value("money", 0));
            for (const auto& q : d["quests"]) {
                // Slot and kind as two digits with a space between, such as "1 4"; Write takes the
                // digits at positions 0 and 2 apart again.
                const std::string key =
                    std::to_string(q.value("slot", 0)) + " " + std::to_string(q.value("kind", 0));
                L.quests[key][0] += 1;
                if (q.value("done", false)) L.quests[key][1] += 1;
            }
        }
        for (const auto& [item, day] : p.afford.items()) {
            if (std::find(t.items.begin(), t.items.end(), item) == t.items.end()) t.items.push_back(item);
            L.afford[item][p.skinsFirst ? 1 : 0].push_back(day.get<int>());
        }
    }
    return t;
}

/// Median day over every player of the profile, a player who never got there counting as later
/// than the last day: "> D" when that is the middle.
std::string MedianDay(std::vector<int> days, int lastDay) {
    if (days.empty()) return "";
    // With 7 days, {2, -1, 4} becomes {2, 8, 4} and the median is 4, while {3, -1, -1} becomes {3,
    // 8, 8} and gives "> 7". Dropping the negative entries instead would make rarely reached items
    // look early.
    for (int& d : days)
        if (d < 0) d = lastDay + 1;
    std::sort(days.begin(), days.end());
    const int m = days[(days.size() - 1) / 2];
    return m > lastDay ? "> " + std::to_string(lastDay) : std::to_string(m);
}

int Reached(const std::vector<int>& days) {
    return static_cast<int>(std::count_if(days.begin(), days.end(), [](int d) { return d > 0; }));
}

// A negative room, the default when a death names none, becomes "none". Others get at least two
// digits, 7 as room_07; the largest int needs ten, which with the prefix and the final zero fills
// the 16 bytes exactly.
std::string RoomName(int room) {
    if (room < 0) return "none";
    char b[16];
    std::snprintf(b, sizeof b, "room_%02d", room);
    return b;
}

// The stream is tested only after close, because buffered text may fail to reach the disk as late
// as that, for example when it is full. An existing file is replaced, and error may be null.
bool WriteFile(const fs::path& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        if (error) *error = "cannot write '" + path.string() + "'";
        return false;
    }
    return true;
}

// One row of the table of targets: the aim, the measured figure as text, and whether it holds.
struct Check {
    std::string what, figure;
    bool ok;
};

// Judges the tally against fixed aims. Times are held in seconds and shown in minutes, and a level
// without runs has a median of 0, which fails its range.
std::vector<Check> Targets(const Tally& t, int capMinutes) {
    std::vector<Check> checks;
    const auto& idle = t.levels[0];
    const auto& weak = t.levels[1];
    int seeds = 0, before = 0;
    // Pairs the two levels by player index and skips an idle player with no weak partner. Equal
    // medians do not count as dying earlier, and with no pairs at all the check fails.
    for (const auto& [index, idleRun] : idle.medianRunOfSeed) {
        auto it = weak.medianRunOfSeed.find(index);
        if (it == weak.medianRunOfSeed.end()) continue;
        ++seeds;
        if (idleRun < it->second) ++before;
    }
    checks.push_back({"idle dies before the weak bot on every seed (median run per seed)",
                      std::to_string(before) + " of " + std::to_string(seeds) + " seeds",
                      seeds > 0 && before == seeds});
    const double wm = BalanceReport::Median(weak.seconds), mm = BalanceReport::Median(t.levels[2].seconds);
    checks.push_back({"weak bot's median run 1–2 minutes", N(wm / 60, 2) + " min", wm >= 60 && wm <= 120});
    checks.push_back(
        {"middling bot's median run 3–6 minutes", N(mm / 60, 2) + " min", mm >= 180 && mm <= 360});
    const auto& strong = t.levels[3];
    const double sl = BalanceReport::Median(strong.lives);
    checks.push_back(
        {"strong bot's median life 8–20 minutes", N(sl / 60, 2) + " min", sl >= 480 && sl <= 1200});
    if (capMinutes >= 30)
        checks.push_back({"no strong life lasts 30 minutes",
                          std::to_string(strong.survivedCap) + " lives reached 30 min (longest " +
                              N(strong.longestLife / 60, 1) + " min)",
                          strong.survivedCap == 0});
    else
        checks.push_back({"no strong life lasts 30 minutes",
                          "not judged: runs are capped at " + std::to_string(capMinutes) + " min", false});
    std::map<int, int> rooms;
    int deaths = 0;
    for (int l = 1; l < BalanceReport::kLevels; ++l)
        for (const auto& [room, n] : t.levels[static_cast<size_t>(l)].byRoom) {
            rooms[room] += n;
            deaths += n;
        }
    int worst = -1, worstN = 0;
    // A strict comparison over ascending keys: of rooms with equal counts the lowest number is
    // named. Deaths without a room are pooled under -1 and can come out worst as well.
    for (const auto& [room, n] : rooms)
        if (n > worstN) {
            worst = room;
            worstN = n;
        }
    // 6 deaths of 50 in one room are 12 % and fail. Without deaths the share is 0 and the target
    // holds.
    const double share = deaths > 0 ? 100.0 * worstN / deaths : 0;
    checks.push_back({"no room causes more than 10 % of the bots' deaths",
                      RoomName(worst) + ": " + N(share) + " % of " + std::to_string(deaths), share <= 10});
    // A bot's deaths per 100 rooms passed, from the speed cap on, in bins of the run: the strong
    // bot's, and the middling bot's, whose runs end there far more often.
    for (int l : {3, 2}) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        std::string rates;
        bool rising = true;
        double last = -1;
        int bins = 0;
        for (const auto& [bin, passes] : L.passes) {
            // A bin needs 100 rooms passed before its rate is used: with 20 passed, one death more
            // or less would move it by 5 points.
            if (kPlaceEdges[bin] < kSpeedCapRoom || passes < 100) continue;
            auto it = L.deathsAt.find(bin);
            const double rate = 100.0 * (it == L.deathsAt.end() ? 0 : it->second) / passes;
            const bool open = kPlaceEdges[bin + 1] >= (1 << 30);
            rates += (rates.empty() ? "" : ", ") + std::string("rooms ") + std::to_string(kPlaceEdges[bin]) +
                     "-" + (open ? std::string() : std::to_string(kPlaceEdges[bin + 1] - 1)) + ": " +
                     N(rate, 2);
            // last is -1 until a rate exists, so the first bin has nothing to be compared with.
            // Rates of 1.2, 1.5, 1.5 pass and 1.2, 1.5, 1.4 fail; the 1e-9 keeps rounding of equal
            // rates from counting as a fall. A single bin shows no trend, so two are needed in the
            // end.
            if (last >= 0 && rate + 1e-9 < last) rising = false;
            last = rate;
            ++bins;
        }
        checks.push_back({"late rooms keep getting harder after the speed cap (the " +
                              std::string(BalanceReport::kLevelNames[l]) +
                              " bot's deaths per 100 rooms passed, from room " +
                              std::to_string(kSpeedCapRoom) +
                              " on, in bins holding 100 rooms passed or more)",
                          rates.empty() ? "too few runs got there" : rates, rising && bins >= 2});
    }
    return checks;
}
}  // namespace

// Interpolates between the two nearest sorted values. For {10, 20, 30, 40} and q 0.5 the place is
// 1.5, halfway from 20 to 30, so 25; for q 0.9 it is 2.7, so 37. q must lie in 0 to 1, or the
// indices leave the vector. The list is taken by value because it is sorted here, and an empty one
// gives 0.
double BalanceReport::Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at)), hi = static_cast<size_t>(std::ceil(at));
    return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

double BalanceReport::Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

// Adds one player's output to player, line by line, and stops at the first line it cannot place.
// player may then hold part of the records, so it is of use only after true. Its afford must be
// null on entry, since that is how a missing final record is noticed.
bool BalanceReport::Parse(const std::vector<std::string>& lines, Player& player, std::string* error) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Parsing without exceptions yields a discarded value for broken text. That is no object,
        // so its type stays empty and the line ends in the error branch like any unknown record.
        json j = json::parse(lines[i], nullptr, false);
        const std::string t = j.is_object() ? j.value("t", std::string()) : std::string();
        if (t == "run" && j["deaths"].is_array()) {
            player.runs.push_back(std::move(j));
        } else if (t == "day" && j["quests"].is_array()) {
            player.days.push_back(std::move(j));
        } else if (t == "player" && j["afford"].is_object()) {
            player.afford = std::move(j["afford"]);
        } else {
            if (error) *error = "line " + std::to_string(i + 1) + " is not a run, day or player record";
            return false;
        }
    }
    if (player.afford.is_null()) {
        if (error) *error = "the player's output ended before its last day";
        return false;
    }
    return true;
}

bool BalanceReport::Write(const std::string& dir, const Parameters& prm, const std::vector<Player>& players,
                          std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        if (error) *error = "cannot make the report folder '" + dir + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    const fs::path out(dir);
    const Tally t = Count(players, prm.capMinutes);
    auto level = [](int l) { return std::string(kLevelNames[std::clamp(l, 0, kLevels - 1)]); };

    // The raw numbers.
    std::ostringstream runs, deaths, days;
    runs << "level,player,seed,profile,day,run,seconds,distance,rooms,coins,crystals,deaths,capped,"
            "magnet_presses,shield_presses,slow_presses,shielded_s,slowed_s\n";
    deaths << "level,player,day,run,life_seconds,kind,room,room_index\n";
    days << "level,player,profile,day,money,crystal,health,multiply,magnet,shield,slow_time,gun_delay,skins,"
            "bought\n";
    for (const auto& p : players) {
        const std::string profile = p.skinsFirst ? "skins-first" : "upgrades-first";
        for (const auto& r : p.runs) {
            runs << level(p.level) << ',' << p.index << ',' << p.seed << ',' << profile << ','
                 << r.value("day", 0) << ',' << r.value("run", 0) << ',' << N(r.value("seconds", 0.0), 2)
                 << ',' << r.value("distance", 0) << ',' << r.value("rooms", 0) << ',' << r.value("coins", 0)
                 << ',' << r.value("crystals", 0) << ',' << r["deaths"].size() << ','
                 << (r.value("capped", false) ? 1 : 0);
            for (const char* k : kPowerUps)
                runs << ',' << (r.contains("presses") ? r["presses"].value(k, 0) : 0);
            runs << ',' << N(r.value("shielded", 0.0), 2) << ',' << N(r.value("slowed", 0.0), 2) << '\n';
            for (const auto& d : r["deaths"])
                deaths << level(p.level) << ',' << p.index << ',' << r.value("day", 0) << ','
                       << r.value("run", 0) << ',' << N(d.value("life", 0.0), 2) << ','
                       << d.value("kind", std::string()) << ',' << RoomName(d.value("room", -1)) << ','
                       << d.value("index", -1) << '\n';
        }
        for (const auto& d : p.days) {
            days << level(p.level) << ',' << p.index << ',' << profile << ',' << d.value("day", 0) << ','
                 << d.value("money", 0) << ',' << d.value("crystal", 0);
            // The levels are written in their recorded order and fill the six columns from health
            // to gun_delay; with another count the skins and bought columns would shift.
            for (const auto& v : d["levels"]) days << ',' << v.get<int>();
            std::string skins, bought;
            // Spaces between skins and semicolons between purchases keep each list in a single CSV
            // field; skins 1 and 4 give "1 4".
            for (const auto& s : d["skins"])
                skins += (skins.empty() ? "" : " ") + std::to_string(s.get<int>());
            for (const auto& b : d["bought"]) bought += (bought.empty() ? "" : "; ") + b.get<std::string>();
            days << ',' << skins << ',' << bought << '\n';
        }
    }
    std::ostringstream summary, byRoom, byKind, place, afford, quests, powerUps;
    powerUps << "level,runs,play_minutes,button,presses,median_per_run,p90_per_run,per_10_minutes\n";
    summary << "level,runs,median_run_s,p10_run_s,p90_run_s,median_life_s,longest_life_s,median_distance,"
               "median_coins,median_crystals,deaths,capped_runs\n";
    byRoom << "level,room,deaths,share\n";
    byKind << "level,kind,deaths,share\n";
    place << "level,from_room,to_room,rooms_passed,deaths,deaths_per_100_rooms\n";
    afford << "level,profile,item,players,reached,median_day\n";
    quests << "level,slot,kind,offered,done,odds\n";
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        summary << level(l) << ',' << L.runs << ',' << N(Median(L.seconds)) << ','
                << N(Quantile(L.seconds, 0.1)) << ',' << N(Quantile(L.seconds, 0.9)) << ','
                << N(Median(L.lives)) << ',' << N(L.longestLife) << ',' << N(Median(L.distance), 0) << ','
                << N(Median(L.coins), 0) << ',' << N(Median(L.crystals), 0) << ',' << L.deaths << ','
                << L.capped << '\n';
        for (const auto& [room, n] : L.byRoom)
            byRoom << level(l) << ',' << RoomName(room) << ',' << n << ','
                   << N(100.0 * n / std::max(1, L.deaths), 2) << '\n';
        for (const auto& [kind, n] : L.byKind)
            byKind << level(l) << ',' << kind << ',' << n << ',' << N(100.0 * n / std::max(1, L.deaths), 2)
                   << '\n';
        // A bin is in passes only if some run reached it, so the divisor is never 0. A bin without
        // deaths still gets a row, with rate 0.
        for (const auto& [bin, passes] : L.passes) {
            auto it = L.deathsAt.find(bin);
            const int d = it == L.deathsAt.end() ? 0 : it->second;
            place << level(l) << ',' << kPlaceEdges[bin] << ',' << kPlaceEdges[bin + 1] - 1 << ','
                  << N(passes, 0) << ',' << d << ',' << N(100.0 * d / passes, 3) << '\n';
        }
        for (size_t k = 0; k < 3; ++k) {
            // The last column is presses per 10 minutes of play: 30 presses in 9000 s give 600 *
            // 30 / 9000 = 2. It is taken over all play of the level, so long runs weigh more than
            // in the median per run.
            double sum = 0;
            for (double n : L.presses[k]) sum += n;
            powerUps << level(l) << ',' << L.runs << ',' << N(L.played / 60, 1) << ',' << kPowerUps[k] << ','
                     << N(sum, 0) << ',' << N(Median(L.presses[k]), 1) << ','
                     << N(Quantile(L.presses[k], 0.9), 1) << ','
                     << N(L.played > 0 ? 600.0 * sum / L.played : 0, 2) << '\n';
        }
        for (const auto& item : t.items) {
            auto it = L.afford.find(item);
            if (it == L.afford.end()) continue;
            for (int prof = 0; prof < 2; ++prof) {
                const auto& ds = it->second[static_cast<size_t>(prof)];
                if (ds.empty()) continue;
                afford << level(l) << ',' << (prof ? "skins-first" : "upgrades-first") << ',' << item << ','
                       << ds.size() << ',' << Reached(ds) << ',' << MedianDay(ds, prm.days) << '\n';
            }
        }
        for (const auto& [key, n] : L.quests) {
            // "1 4" gives slot 1 and kind 4, that is medium and kills. This works only for single
            // digits, and both numbers index the name arrays, so slots must stay in 0 to 2 and
            // kinds in 0 to 4.
            const int slot = key[0] - '0', kind = key[2] - '0';
            quests << level(l) << ',' << kSlotNames[slot] << ',' << kQuestKinds[kind] << ',' << n[0] << ','
                   << n[1] << ',' << N(static_cast<double>(n[1]) / std::max(1, n[0]), 3) << '\n';
        }
    }
    // The one list of CSV names: it drives both the writing and the links on the page, so a file
    // added here gets both.
    const std::vector<std::pair<std::string, std::string>> csvs = {{"runs.csv", runs.str()},
                                                                   {"deaths.csv", deaths.str()},
                                                                   {"days.csv", days.str()},
                                                                   {"summary.csv", summary.str()},
                                                                   {"deaths_by_room.csv", byRoom.str()},
                                                                   {"deaths_by_kind.csv", byKind.str()},
                                                                   {"death_rate_by_place.csv", place.str()},
                                                                   {"affordable.csv", afford.str()},
                                                                   {"quests.csv", quests.str()},
                                                                   {"power_ups.csv", powerUps.str()}};
    for (const auto& [name, text] : csvs)
        if (!WriteFile(out / name, text, error)) return false;

    // The page.
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Nightpaw balance "
         "report</title>"
         "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:1240px}"
         "table{border-collapse:collapse;margin:8px 0 20px}td,th{border:1px solid #ccc;padding:3px 8px;"
         "text-align:right}th{background:#f2f2f2}td:first-child,th:first-child{text-align:left}"
         ".ok{color:#1e8449;font-weight:bold}.bad{color:#c0392b;font-weight:bold}.charts "
         "svg{margin:4px;vertical-align:top;"
         "border:1px solid #ddd}</style></head><body>\n";
    // The text states the settings the figures depend on. The sentence about a power-up limit is
    // added only when one was set, so results under altered rules are not taken for the normal
    // game's.
    h << "<h1>Nightpaw balance report</h1>\n<p>" << prm.sessions
      << " players per skill level (idle, weak, middling, "
      << "strong bot), " << prm.days << " days, " << prm.runsPerDay << " runs a day, seed " << prm.seed
      << ". A run is ended after " << prm.capMinutes
      << " minutes of play (marked capped). Players alternate between two spending policies: "
         "upgrades first and skins first. The same player number plays the same seed at every level. "
      << (prm.powerUpLimit == "off"
              ? std::string()
              : "What-if, not the game's rule: each power-up button allowed " +
                    std::string(prm.powerUpLimit == "level" ? "as many presses as its upgrade level"
                                                            : prm.powerUpLimit + " presses") +
                    " per run. ")
      << "Times are seconds of play (pauses, windows and ads not counted). Raw numbers: ";
    for (const auto& [name, text] : csvs) h << "<a href=\"" << name << "\">" << name << "</a> ";
    h << "</p>\n<h2>Targets</h2>\n<table><tr><th>target</th><th>figure</th><th>holds</th></tr>\n";
    for (const auto& c : Targets(t, prm.capMinutes))
        h << "<tr><td>" << SvgChart::Escape(c.what) << "</td><td>" << SvgChart::Escape(c.figure)
          << "</td><td class=\"" << (c.ok ? "ok\">yes" : "bad\">no") << "</td></tr>\n";
    h << "</table>\n<h2>Runs</h2>\n<table><tr><th>level</th><th>runs</th><th>median run</th><th>10 "
         "%</th><th>90 %</th>"
         "<th>median life</th><th>longest life</th><th>median distance</th><th>median coins</th>"
         "<th>median crystals</th><th>deaths</th><th>capped</th></tr>\n";
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        // Gives decimal minutes in spite of its name: 90 s becomes 1.5 min, not 1:30.
        auto mmss = [](double s) { return N(s / 60, 1) + " min"; };
        h << "<tr><td>" << level(l) << "</td><td>" << L.runs << "</td><td>" << mmss(Median(L.seconds))
          << "</td><td>" << mmss(Quantile(L.seconds, 0.1)) << "</td><td>" << mmss(Quantile(L.seconds, 0.9))
          << "</td><td>" << mmss(Median(L.lives)) << "</td><td>" << mmss(L.longestLife) << "</td><td>"
          << N(Median(L.distance), 0) << " m</td><td>" << N(Median(L.coins), 0) << "</td><td>"
          << N(Median(L.crystals), 0) << "</td><td>" << L.deaths << "</td><td>" << L.capped << "</td></tr>\n";
    }
    h << "</table>\n<h3>Power-up buttons</h3>\n<p>Presses per run (median and 90 %), presses per 10 "
         "minutes of play, and the share of play under the shield and in slow time.</p>\n"
         "<table><tr><th>level</th>";
    for (const char* k : kPowerUpTitles) h << "<th>" << k << " per run</th><th>" << k << " per 10 min</th>";
    h << "<th>shielded</th><th>slow time</th></tr>\n";
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        const double minutes = L.played / 60;
        h << "<tr><td>" << level(l) << "</td>";
        for (size_t k = 0; k < 3; ++k) {
            double sum = 0;
            for (double n : L.presses[k]) sum += n;
            h << "<td>" << N(Median(L.presses[k]), 0) << " (" << N(Quantile(L.presses[k], 0.9), 0)
              << ")</td><td>" << N(minutes > 0 ? 10 * sum / minutes : 0, 1) << "</td>";
        }
        h << "<td>" << N(L.played > 0 ? 100 * L.shielded / L.played : 0, 1) << " %</td><td>"
          << N(L.played > 0 ? 100 * L.slowed / L.played : 0, 1) << " %</td></tr>\n";
    }
    h << "</table>\n<div class=\"charts\">\n";
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        std::vector<double> minutes;
        for (double s : L.seconds) minutes.push_back(s / 60);
        h << SvgChart::Histogram(level(l) + ": run length", "minutes of play", minutes, 20) << "\n";
    }
    for (int l = 0; l < kLevels; ++l)
        h << SvgChart::Histogram(level(l) + ": distance per run", "metres",
                                 t.levels[static_cast<size_t>(l)].distance, 20)
          << "\n";
    for (int l = 0; l < kLevels; ++l)
        h << SvgChart::Histogram(level(l) + ": coins per run", "coins (before doubling)",
                                 t.levels[static_cast<size_t>(l)].coins, 20)
          << "\n";
    h << "</div>\n<h2>Deaths</h2>\n<p>The kind of the hazard that dealt the fatal hit, and the room template "
         "it stood "
         "in (hunters, called in under the camera, count for the room under the cat). Open a room in the "
         "level "
         "editor by its id: <code>assets/rooms/room_NN.tmj</code>.</p>\n<div class=\"charts\">\n";
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        // Counts are negated so that a plain ascending sort puts the largest first and equal
        // counts in order of name: -9 comes before -5. The sign is turned back when the bars are
        // filled.
        std::vector<std::pair<int, std::string>> kinds;
        for (const auto& [k, n] : L.byKind) kinds.push_back({-n, k});
        std::sort(kinds.begin(), kinds.end());
        std::vector<std::string> labels;
        std::vector<double> values;
        for (const auto& [n, k] : kinds) {
            labels.push_back(k);
            values.push_back(-n);
        }
        h << SvgChart::Bars(level(l) + ": deaths by hazard kind", labels, values) << "\n";
    }
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        std::vector<std::pair<int, int>> rooms;
        for (const auto& [r, n] : L.byRoom) rooms.push_back({-n, r});
        std::sort(rooms.begin(), rooms.end());
        std::vector<std::string> labels;
        std::vector<double> values;
        // Twelve bars at most; the percentages are of all deaths of the level, so the bars shown
        // need not add up to 100.
        for (size_t i = 0; i < rooms.size() && i < 12; ++i) {
            labels.push_back(RoomName(rooms[i].second));
            values.push_back(100.0 * -rooms[i].first / std::max(1, L.deaths));
        }
        h << SvgChart::Bars(level(l) + ": rooms that kill most (% of deaths)", labels, values) << "\n";
    }
    std::vector<SvgChart::Series> rate;
    for (int l = 0; l < kLevels; ++l) {
        const auto& L = t.levels[static_cast<size_t>(l)];
        SvgChart::Series se{level(l), {}, {}};
        for (const auto& [bin, passes] : L.passes) {
            // Thin bins are left out, with a lower bar than in Targets, 50 rooms instead of 100,
            // and so is the open last bin, which has no useful middle to plot at. The bin from 40
            // to 80 is drawn at 60.
            if (passes < 50 || kPlaceEdges[bin + 1] >= (1 << 30)) continue;
            auto it = L.deathsAt.find(bin);
            se.xs.push_back((kPlaceEdges[bin] + kPlaceEdges[bin + 1]) / 2.0);
            se.ys.push_back(100.0 * (it == L.deathsAt.end() ? 0 : it->second) / passes);
        }
        rate.push_back(se);
    }
    h << SvgChart::Lines("deaths per 100 rooms passed, along the run",
                         "room of the run (bins 0-9, 10-19, 20-39, 40-79, ...; speed capped from 40)",
                         "deaths per 100 rooms", rate)
      << "\n";
    h << "</div>\n<h3>Rooms by deaths</h3>\n<table><tr><th>room</th>";
    for (int l = 0; l < kLevels; ++l) h << "<th>" << level(l) << "</th>";
    h << "</tr>\n";
    // The union over all levels, so that a room deadly at one level still has a row with 0 at the
    // others. Being sorted, it puts room -1, shown as none, first.
    std::set<int> allRooms;
    for (const auto& L : t.levels)
        for (const auto& [r, n] : L.byRoom) allRooms.insert(r);
    for (int r : allRooms) {
        h << "<tr><td>" << RoomName(r) << "</td>";
        for (const auto& L : t.levels) {
            auto it = L.byRoom.find(r);
            const int n = it == L.byRoom.end() ? 0 : it->second;
            h << "<td>" << n << " (" << N(100.0 * n / std::max(1, L.deaths)) << " %)</td>";
        }
        h << "</tr>\n";
    }
    h << "</table>\n<h2>Economy</h2>\n<div class=\"charts\">\n";
    std::vector<SvgChart::Series> money;
    for (int l = 0; l < kLevels; ++l) {
        SvgChart::Series se{level(l), {}, {}};
        for (const auto& [day, values] : t.levels[static_cast<size_t>(l)].moneyByDay) {
            se.xs.push_back(day);
            se.ys.push_back(Median(values));
        }
        money.push_back(se);
    }
    h << SvgChart::Lines("median coin balance at the end of each day (after shopping)", "day", "coins", money)
      << "\n</div>\n";
    h << "<h3>Day on which each item is affordable (median player; owned, or the balance pays it)</h3>\n"
         "<table><tr><th>item</th>";
    for (int l = 0; l < kLevels; ++l)
        h << "<th>" << level(l) << " upgrades first</th><th>" << level(l) << " skins first</th>";
    h << "</tr>\n";
    for (const auto& item : t.items) {
        h << "<tr><td>" << SvgChart::Escape(item) << "</td>";
        for (const auto& L : t.levels) {
            auto it = L.afford.find(item);
            for (int prof = 0; prof < 2; ++prof) {
                // Stays empty when no player of the policy has the item. The days {2, -1, 4} out
                // of 7 give "4 (2/3)": median day 4, reached by two of three.
                std::string cell;
                if (it != L.afford.end() && !it->second[static_cast<size_t>(prof)].empty())
                    cell = MedianDay(it->second[static_cast<size_t>(prof)], prm.days) + " (" +
                           std::to_string(Reached(it->second[static_cast<size_t>(prof)])) + "/" +
                           std::to_string(it->second[static_cast<size_t>(prof)].size()) + ")";
                h << "<td>" << cell << "</td>";
            }
        }
        h << "</tr>\n";
    }
    h << "</table>\n<p>In brackets: players who got there within the days simulated, of all players of the "
         "profile.</p>\n";
    h << "<h3>Daily quests: share finished by the end of the day</h3>\n<table><tr><th>slot</th><th>kind</th>";
    for (int l = 0; l < kLevels; ++l) h << "<th>" << level(l) << "</th>";
    h << "</tr>\n";
    for (int slot = 0; slot < 3; ++slot)
        for (int kind = 0; kind < 5; ++kind) {
            const std::string key = std::to_string(slot) + " " + std::to_string(kind);
            h << "<tr><td>" << kSlotNames[slot] << "</td><td>" << kQuestKinds[kind] << "</td>";
            for (const auto& L : t.levels) {
                // A quest never offered at a level leaves a blank cell, which sets it apart from 0
                // %, offered but not finished. 6 done of 8 offered read "75 % of 8".
                auto it = L.quests.find(key);
                if (it == L.quests.end() || it->second[0] == 0)
                    h << "<td></td>";
                else
                    h << "<td>" << N(100.0 * it->second[1] / it->second[0], 0) << " % of " << it->second[0]
                      << "</td>";
            }
            h << "</tr>\n";
        }
    h << "</table>\n</body></html>\n";
    return WriteFile(out / "index.html", h.str(), error);
}
