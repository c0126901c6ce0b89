#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int64_t frames = 3600;       // headless frames to run
    bool framesGiven = false;    // --frames was given (a windowed run stops after them too)
    std::string scene = "menu";  // first scene
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;                                       // where the store lives
    std::string assetsDir;                                     // the game's data
    std::string deviceFile;                                    // JSON device profile
    std::vector<std::pair<int64_t, std::string>> screenshots;  // frame, PNG path
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;   // --window was given: it is also the device's screen (input pixels)
    bool debugOverlay = false;  // --debug-overlay: the on-screen log and diagnostic labels
    std::string inputScript;    // scripted input events for headless runs
    std::string recordFile;
    std::string replayFile;
    std::optional<int> autoplayLevel;
    std::string signIn;  // "gpg" or "uuid": run that sign-in provider once at launch; empty: none
};
