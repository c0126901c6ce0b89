/*
 * Runs a balance simulation by starting this same program once per simulated player and gathering
 * what the children print. AddTo registers two subcommands: the one a user calls, and a worker
 * that plays a single player and writes to standard output. Run picks between them, so AddTo and
 * parsing must come first. RunBalance builds the player and job lists in step, has the pool run
 * the jobs, parses each result into the player of the same index, and writes the report if no
 * player failed.
 */
#include "app/BalanceCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/BalancePool.h"
#include "app/BalanceReport.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBadValue = 2;

/// --power-up-limit: "off", "level" or presses per button and run, 0 to 1000.
const CLI::Validator kPowerUpLimit(
    [](std::string& text) -> std::string {
        if (text == "off" || text == "level") return {};
        // Starting at -1 refuses text that stoi cannot read: an empty string throws and leaves
        // used equal to its size of 0, so the range test alone rejects it. "12x" reads as 12 with
        // used at 2 of 3 characters, and the size test rejects it.
        int n = -1;
        size_t used = 0;
        try {
            n = std::stoi(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == text.size() && n >= 0 && n <= 1000) return {};
        return "'" + text + "' is not off, level or a number of presses from 0 to 1000";
    },
    "off|level|N");

/// The program's own file, so the children are this very build.
std::string SelfPath(const char* argv0) {
    // The link names the running binary however it was started, while argv0 can be a bare name
    // found through PATH; argv0 serves only when the link cannot be read.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.string();
}

void Progress(size_t done, size_t total, std::chrono::steady_clock::time_point start) {
    constexpr int kWidth = 40;
    // Multiplies before dividing, or the integer quotient would stay 0 until the end: 7 of 28
    // gives 40 * 7 / 28 = 10 marks. A total of 0 shows a full bar instead of dividing by zero.
    const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("\r[%s%s] %zu/%zu player-days  %lld:%02lld",
                std::string(static_cast<size_t>(filled), '#').c_str(),
                std::string(static_cast<size_t>(kWidth - filled), '-').c_str(), done, total,
                static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    std::fflush(stdout);
}
}  // namespace

// Depends on seed and index alone, so player 5 gets the same seed at each level. The index + 1
// keeps seed 0, player 0 from starting at 0, which the mixing steps would leave at 0. Unsigned
// overflow wraps by definition, and the final mask clears the top bits.
uint64_t BalanceCommand::PlayerSeed(uint64_t seed, int index) {
    // SplitMix64: neighbouring players get unrelated seeds.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index + 1) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) & 0x7fffffffffffull;
}

// Expects text that kPowerUpLimit has accepted; stoi throws on other words.
int BalanceCommand::PowerUpLimit(const std::string& text) {
    if (text == "off") return BalanceWorker::kNoLimit;
    if (text == "level") return BalanceWorker::kLevelLimit;
    return std::stoi(text);
}

void BalanceCommand::AddTo(CLI::App& cli) {
    balance_ =
        cli.add_subcommand("balance", "Simulate players at every skill level and write a balance report");
    balance_->add_option("--sessions", sessions_, "Players per skill level (default 20)")
        ->check(CLI::Range(1, 10000));
    balance_->add_option("--days", days_, "Days of the calendar (default 7)")->check(CLI::Range(1, 365));
    balance_->add_option("--seed", seed_, "Seed of the simulation (default 1)");
    balance_->add_option("--out", outDir_, "Report folder (default balance-report)")->type_name("DIR");
    balance_->add_option("--runs", runsPerDay_, "Runs each player plays a day (default 3)")
        ->check(CLI::Range(1, 50));
    balance_
        ->add_option("--cap-minutes", capMinutes_, "Minutes of play after which a run is ended (default 30)")
        ->check(CLI::Range(1, 240));
    balance_->add_option("--jobs", jobs_, "Players simulated at once (default: the machine's cores)")
        ->check(CLI::Range(1, 1024));
    balance_->add_option("--assets", assetsDir_, "The game's data folder")->type_name("DIR");
    balance_
        ->add_option("--levels", levels_,
                     "Skill levels to simulate (default 0,1,2,3: idle, weak, middling, strong)")
        ->delimiter(',')
        ->check(CLI::Range(0, 3));
    balance_
        ->add_option("--power-up-limit", powerUpLimit_,
                     "What-if, not the game's rule: presses of each power-up button a run allows, or "
                     "'level' (as many as its upgrade level); default off (no limit)")
        ->check(kPowerUpLimit);

    worker_ = cli.add_subcommand("balance-worker", "");  // no description: hidden from --help
    worker_->group("");
    // RunBalance builds the command line parsed here, so a flag renamed or given a narrower range
    // must be changed there too, or the children refuse their arguments.
    worker_->add_option("--level", one_.level)->check(CLI::Range(0, 3));
    worker_->add_option("--profile", profile_)->check(CLI::IsMember({"upgrades", "skins"}));
    worker_->add_option("--seed", one_.seed);
    worker_->add_option("--days", one_.days)->check(CLI::Range(1, 365));
    worker_->add_option("--runs", one_.runsPerDay)->check(CLI::Range(1, 50));
    worker_->add_option("--cap-minutes", capMinutes_)->check(CLI::Range(1, 240));
    worker_->add_option("--assets", one_.assetsDir)->required();
    worker_->add_option("--power-up-limit", powerUpLimit_)->check(kPowerUpLimit);
}

bool BalanceCommand::Parsed() const {
    return (balance_ && balance_->parsed()) || (worker_ && worker_->parsed());
}

int BalanceCommand::Run(const char* argv0) {
    if (worker_->parsed()) {
        one_.skinsFirst = profile_ == "skins";
        // Minutes to frames at 60 a second: 30 becomes 108000. The cast comes first so that the
        // whole product is computed in 64 bits.
        one_.capFrames = static_cast<int64_t>(capMinutes_) * 60 * 60;
        one_.powerUpLimit = PowerUpLimit(powerUpLimit_);
        return BalanceWorker::Run(one_, std::cout);
    }
    return RunBalance(argv0);
}

int BalanceCommand::RunBalance(const char* argv0) {
    const std::string assets = App::ResolveAssetsDir(assetsDir_, argv0);
    if (!fs::is_directory(assets)) {
        std::cerr << "nightpaw: assets folder '" << assets << "' does not exist (use --assets DIR)\n";
        return kBadValue;
    }
    if (outDir_.empty()) {
        std::cerr << "nightpaw: --out needs a folder, not an empty value\n";
        return kBadValue;
    }
    std::vector<BalanceReport::Player> players;
    std::vector<BalancePool::Job> jobs;
    // The better the player, the longer its runs: the strong players start first, so that the
    // last players still running are short ones and no core waits long for the slowest. The
    // players are put back in level order for the report.
    for (int level = BalanceReport::kLevels - 1; level >= 0; --level) {
        // The loop walks the known levels rather than levels_, so the order given does not matter
        // and a level named twice, as in 3,3, is simulated once.
        if (std::find(levels_.begin(), levels_.end(), level) == levels_.end()) continue;
        for (int index = 0; index < sessions_; ++index) {
            BalanceReport::Player p;
            p.level = level;
            p.index = index;
            p.seed = PlayerSeed(seed_, index);
            // Alternates the two profiles by index, so 20 players at a level split into ten of
            // each.
            p.skinsFirst = index % 2 == 1;
            jobs.push_back(
                {{"balance-worker", "--level", std::to_string(level), "--profile",
                  p.skinsFirst ? "skins" : "upgrades", "--seed", std::to_string(p.seed), "--days",
                  std::to_string(days_), "--runs", std::to_string(runsPerDay_), "--cap-minutes",
                  std::to_string(capMinutes_), "--power-up-limit", powerUpLimit_, "--assets", assets}});
            players.push_back(std::move(p));
        }
    }
    int parallel = jobs_;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (parallel <= 0) parallel = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    const bool bar = isatty(STDOUT_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    const size_t total = jobs.size() * static_cast<size_t>(days_);
    size_t done = 0;
    if (bar) Progress(0, total, start);
    auto results = BalancePool::Run(SelfPath(argv0), jobs, parallel, [&](size_t, const std::string& line) {
        // Counts a line only if it holds this exact text, so the worker must write it without
        // spaces around the colon.
        if (line.find("\"t\":\"day\"") == std::string::npos) return;
        ++done;
        if (bar) Progress(done, total, start);
    });
    if (bar) std::printf("\n");

    int failed = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        std::string error;
        // A non-zero exit skips Parse and leaves error empty, which is how the exit status comes
        // to be reported below.
        if (results[i].exitCode == 0 && BalanceReport::Parse(results[i].lines, players[i], &error)) continue;
        if (error.empty()) error = "exit status " + std::to_string(results[i].exitCode);
        std::string command = "nightpaw";
        for (size_t k = 0; k < jobs[i].args.size(); ++k) command += " " + jobs[i].args[k];
        std::cerr << "nightpaw: balance: simulated player " << players[i].index << " ("
                  << BalanceReport::kLevelNames[players[i].level] << ") failed: " << error
                  << "; to see why, run: " << command << "\n";
        ++failed;
    }
    if (failed > 0) return 1;
    // Sorted only now because results, jobs and players share an index up to here; a stable sort
    // keeps the players of one level in index order.
    std::stable_sort(
        players.begin(), players.end(),
        [](const BalanceReport::Player& a, const BalanceReport::Player& b) { return a.level < b.level; });

    BalanceReport::Parameters prm{sessions_, days_, runsPerDay_, capMinutes_, seed_, powerUpLimit_};
    std::string error;
    if (!BalanceReport::Write(outDir_, prm, players, &error)) {
        std::cerr << "nightpaw: balance: " << error << "\n";
        return 1;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    std::cout << "balance: " << players.size() << " players, " << days_ << " days, report in "
              << (fs::path(outDir_) / "index.html").string() << " (" << seconds << " s, " << parallel
              << " at once)\n";
    return 0;
}
