#pragma once

#include <string>
#include <vector>

/// Hands a link to the desktop's own opener (a browser, or the store app where one is installed).
class SdlUrlOpener {
public:
    /// False (with one log line) when the system cannot open it.
    static bool Open(const std::string& url);
    /// Environment entries ("NAME=value", exactly) the game set for its own start that the link's
    /// opener must not inherit. On a Linux desktop the opener (xdg-open) is then started with the
    /// game's environment without them; elsewhere (and with none) SDL starts it. Set before links
    /// are opened, on the thread that opens them.
    static void LaunchWithout(std::vector<std::string> entries);
};
