// Nightpaw's command line. The options and exit codes are a contract that tools and tests rely
// on: bad values print one line naming the value and exit 2 before anything is written.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/BalanceCommand.h"
#include "app/PrefsCommand.h"

namespace {
// The exit code for a rejected command line, whether CLI11 or ReadValues found the bad value.
constexpr int kBadValue = 2;

// Splits at the first colon, so the file name may contain more of them: "120:a:b.png" is frame 120
// and file "a:b.png". `out` is written only on success.
bool ParseScreenshot(const std::string& text, std::pair<int64_t, std::string>& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    try {
        size_t used = 0;
        long long frame = std::stoll(text.substr(0, colon), &used);
        // stoll stops at the first character that is no digit, so comparing `used` with the
        // colon's position refuses "12x:a.png". Text without a number, or one too large, throws
        // and ends in the catch below.
        if (used != colon || frame < 1) return false;
        out = {frame, text.substr(colon + 1)};
        return true;
    } catch (...) {
        return false;
    }
}

// Needs the whole text to be two numbers joined by a lower-case x. `w` and `h` may already be
// changed when this returns false, so a caller must not use them then.
bool ParseWindow(const std::string& text, int& w, int& h) {
    // from_chars reports overflow: "4294967360x100" is refused, not wrapped to 64 x 100.
    const char* end = text.data() + text.size();
    auto [afterW, ew] = std::from_chars(text.data(), end, w);
    // The end test comes before the dereference, because a text such as "1280" leaves afterW at
    // the end of the string.
    if (ew != std::errc() || afterW == end || *afterW != 'x') return false;
    auto [afterH, eh] = std::from_chars(afterW + 1, end, h);
    if (eh != std::errc() || afterH != end) return false;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

/// The values CLI11 leaves as text (screenshots, window, bot level) into `opt`, and the options
/// that cannot go together; false after printing the one line that names the bad value.
bool ReadValues(const std::vector<std::string>& screenshots, const std::string& window,
                const CLI::Option& autoplay, AppOptions& opt) {
    for (const auto& s : screenshots) {
        std::pair<int64_t, std::string> shot;
        if (!ParseScreenshot(s, shot)) {
            std::cerr << "nightpaw: --screenshot '" << s << "' must be FRAME:FILE.png with FRAME >= 1\n";
            return false;
        }
        opt.screenshots.push_back(shot);
    }
    if (!window.empty() && !ParseWindow(window, opt.windowWidth, opt.windowHeight)) {
        std::cerr << "nightpaw: --window '" << window << "' must be WIDTHxHEIGHT, e.g. 1280x720\n";
        return false;
    }
    // Kept apart from the size itself, so later code can tell a requested size from the default
    // one.
    opt.windowGiven = !window.empty();
    // The count separates an absent option, which leaves autoplayLevel alone, from a bare
    // --autoplay, which has no level text and gets 3.
    if (autoplay.count() > 0) {
        int level = 3;
        auto results = autoplay.results();
        if (!results.empty() && !results[0].empty()) {
            try {
                size_t used = 0;
                level = std::stoi(results[0], &used);
                // Throwing here sends a bad range or trailing text to the same message as a failed
                // conversion: "2x" uses 1 of 2 characters and "4" is out of range.
                if (used != results[0].size() || level < 1 || level > 3) throw std::invalid_argument("range");
            } catch (...) {
                std::cerr << "nightpaw: --autoplay '" << results[0] << "' must be a level from 1 to 3\n";
                return false;
            }
        }
        opt.autoplayLevel = level;
    }
    if (!opt.signIn.empty() && (!opt.recordFile.empty() || !opt.replayFile.empty())) {
        // A replay file does not carry the sign-in, so it could not end as recorded.
        std::cerr << "nightpaw: --sign-in cannot be combined with --record or --replay\n";
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Nightpaw: a cat runs through a rainy city at night."};
    cli.set_version_flag("--version", "nightpaw 0.1.0");
    AppOptions opt;
    std::string dataDir, assetsDir;
    std::vector<std::string> screenshots;
    std::string window;
    cli.add_flag("--headless", opt.headless, "Run without a window, in fixed 1/60 s frames");
    // A CLI11 validator returns an empty string to accept a value and an error text to refuse it.
    // An exception from stoll falls through to the error text, as does a number out of range.
    cli.add_option("--frames", opt.frames, "Frames to run headless (default 3600)")
        ->check(CLI::Validator(
            [](const std::string& v) {
                try {
                    size_t used = 0;
                    long long n = std::stoll(v, &used);
                    if (used == v.size() && n >= 1 && n <= AppOptions::kMaxFrames) return std::string();
                } catch (...) {
                }
                return "'" + v + "' must be a whole number of frames, from 1 to " +
                       std::to_string(AppOptions::kMaxFrames);
            },
            "N"));
    cli.add_option("--scene", opt.scene, "First scene: menu (default) or play");
    // The callback runs when a seed is parsed, so even a given seed equal to the default is marked
    // as given.
    cli.add_option("--seed", opt.seed, "Seed of the random generator")->each([&](const std::string&) {
        opt.seedGiven = true;
    });
    cli.add_option("--data-dir", dataDir, "Where the player's store lives")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& v) {
                // An empty value must not fall back to the player's real store.
                return v.empty() ? std::string("--data-dir needs a folder, not an empty value")
                                 : std::string();
            },
            "DIR"));
    cli.add_option("--assets", assetsDir, "The game's data folder")->type_name("DIR");
    cli.add_option("--device", opt.deviceFile, "JSON device profile")->type_name("FILE");
    cli.add_option("--screenshot", screenshots, "Render frame FRAME to FILE.png (repeatable)")
        ->type_name("FRAME:FILE");
    cli.add_option("--window", window,
                   "Window or offscreen size, also the screen --input pixels are given in")
        ->type_name("WxH");
    cli.add_flag("--debug-overlay", opt.debugOverlay, "Show the on-screen debug log and diagnostic labels");
    cli.add_option("--input", opt.inputScript, "Scripted input events for a headless run")->type_name("FILE");
    cli.add_option("--record", opt.recordFile, "Write the run's input to a replay file")->type_name("FILE");
    cli.add_option("--replay", opt.replayFile, "Play a replay file back headless")->type_name("FILE");
    cli.add_option("--sign-in", opt.signIn, "Run a sign-in provider once at launch: gpg or uuid")
        ->check(CLI::Validator(
            [](const std::string& v) {
                return v == "gpg" || v == "uuid" ? std::string() : "'" + v + "' must be gpg or uuid";
            },
            "gpg|uuid"));
    // The option takes no variable: its level is optional, so ReadValues reads the count and the
    // raw text through this pointer after parsing.
    auto* autoplay = cli.add_option("--autoplay", "Let the bot play (LEVEL 1 weak .. 3 strong, default 3)")
                         ->expected(0, 1)
                         ->type_name("[LEVEL]");

    PrefsCommand prefs;
    auto* prefsCmd = cli.add_subcommand("prefs", "Inspect and edit a player's store");
    // With fallthrough, options a subcommand does not know are passed up to its parent, so
    // --data-dir may also follow "prefs list".
    prefsCmd->fallthrough();
    prefsCmd->add_subcommand("list", "Print every key: \"key type value\"")->fallthrough();
    // get, set and recover all store their first argument in prefs.key. They can share it because
    // only one of them is accepted per run.
    auto* get = prefsCmd->add_subcommand("get", "Print one value (exit 1 when absent)")->fallthrough();
    get->add_option("key", prefs.key)->required();
    auto* set = prefsCmd->add_subcommand("set", "Store one value")->fallthrough();
    set->add_option("key", prefs.key)->required();
    set->add_option("type", prefs.type)->required()->check(CLI::IsMember({"int", "float", "string"}));
    set->add_option("value", prefs.value)->required();
    auto* recover =
        prefsCmd->add_subcommand("recover", "List the stores moved aside, or restore NAME after checking it")
            ->fallthrough();
    recover->add_option("name", prefs.key, "A file name the list printed");
    // Exactly one action must be named; a bare "prefs" is a parse error and exits with 2.
    prefsCmd->require_subcommand(1);
    BalanceCommand balance;
    // Has to come before the parse, so that the command line knows the balance command's options.
    balance.AddTo(cli);

    try {
        // The help and version exceptions derive from ParseError, so they are caught first. In the
        // other order a request for help would print as an error and exit with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "nightpaw: " << e.what() << "\n";
        return kBadValue;
    }

    // Runs ahead of ReadValues, so the screenshot, window and autoplay texts are not examined for
    // this command. The prefs command below does come after that check.
    if (balance.Parsed()) return balance.Run(argv[0]);
    if (!ReadValues(screenshots, window, *autoplay, opt)) return kBadValue;
    // Tells an explicit --frames from the default count, even when both are the same number.
    opt.framesGiven = cli.count("--frames") > 0;
    opt.dataDir = dataDir;
    opt.assetsDir = assetsDir;

    if (prefsCmd->parsed()) {
        // The parser has already ensured that one action was given, so exactly one of these four
        // tests assigns it.
        if (prefsCmd->got_subcommand("list")) prefs.action = PrefsCommand::Action::List;
        if (prefsCmd->got_subcommand("get")) prefs.action = PrefsCommand::Action::Get;
        if (prefsCmd->got_subcommand("set")) prefs.action = PrefsCommand::Action::Set;
        if (prefsCmd->got_subcommand("recover")) prefs.action = PrefsCommand::Action::Recover;
        return prefs.Run(App::ResolveDataDir(dataDir));
    }
    return App::Run(opt, argv[0]);
}
