#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// The balance tool's report: what the simulated players printed, turned into the raw numbers
/// (CSV files) and one self-contained HTML page with charts, in one folder. Nothing in it depends
/// on the machine or the moment it was made, so the same simulation writes the same bytes.
class BalanceReport {
public:
    static constexpr int kLevels = 4;  // idle, weak, middling, strong
    static constexpr const char* kLevelNames[kLevels] = {"idle", "weak", "middling", "strong"};

    struct Parameters {
        int sessions = 0, days = 0, runsPerDay = 0, capMinutes = 0;
        uint64_t seed = 0;
        std::string powerUpLimit = "off";  // the what-if press limit the players ran under
    };
    struct Player {
        int level = 0;  // 0 idle, 1..3 the bot's level
        int index = 0;  // the same index plays the same seed at every level
        uint64_t seed = 0;
        bool skinsFirst = false;
        std::vector<nlohmann::json> runs, days;
        nlohmann::json afford;  // item name: first affordable day, -1 never
    };

    /// Reads one player's output lines; false with `error` when a line is not what a player prints.
    static bool Parse(const std::vector<std::string>& lines, Player& player, std::string* error);

    /// Writes index.html and the CSV files into `dir` (made when missing); false with `error`
    /// naming the file that could not be written.
    static bool Write(const std::string& dir, const Parameters& parameters,
                      const std::vector<Player>& players, std::string* error);

    /// The figures the tuning targets are judged by, per level: median run and life seconds.
    static double Median(std::vector<double> values);
    static double Quantile(std::vector<double> values, double q);
};
