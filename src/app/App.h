#pragma once

#include <string>

#include "app/AppOptions.h"

/// Sets the game up from the command line's options and runs it: store, device, assets, scenes,
/// then the headless or the windowed frame loop.
class App {
public:
    static int Run(const AppOptions& options, const char* argv0);
    /// --data-dir, else $XDG_DATA_HOME/nightpaw, else ~/.local/share/nightpaw.
    static std::string ResolveDataDir(const std::string& given);
    /// --assets, else the assets folder beside the binary.
    static std::string ResolveAssetsDir(const std::string& given, const char* argv0);
};
