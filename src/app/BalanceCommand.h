#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "app/BalanceWorker.h"

/// `nightpaw balance`: simulated players at every skill level over a calendar of days, each a
/// child process of this program (`balance-worker`, not meant for people), run in parallel; their
/// figures end in a report folder (BalanceReport).
class BalanceCommand {
public:
    /// Adds the "balance" command and the hidden "balance-worker" to `cli`.
    void AddTo(CLI::App& cli);
    /// True when the command line asked for one of them.
    bool Parsed() const;
    /// Runs what was asked; the process's exit status.
    int Run(const char* argv0);

    /// The seed player `index` plays at every level.
    static uint64_t PlayerSeed(uint64_t seed, int index);

private:
    int RunBalance(const char* argv0);

    CLI::App* balance_ = nullptr;
    CLI::App* worker_ = nullptr;
    int sessions_ = 20;
    int days_ = 7;
    int runsPerDay_ = 3;
    int capMinutes_ = 30;
    int jobs_ = 0;
    uint64_t seed_ = 1;
    std::string outDir_ = "balance-report";
    std::string assetsDir_;
    std::vector<int> levels_{0, 1, 2, 3};

    BalanceWorker::Settings one_;  // the worker's player
    std::string profile_ = "upgrades";
    std::string powerUpLimit_ = "off";  // "off", "level" or a number of presses

    /// The worker's value of a --power-up-limit text already checked by the command line.
    static int PowerUpLimit(const std::string& text);
};
