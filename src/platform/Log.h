#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The diagnostic log. Lines go to stderr (never stdout, which carries the headless summary).
/// Engine modules prefix their lines ("STORE: ..."); the game's own texts stand as they are.
class Log {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);

    /// Tests and the debug overlay can watch every line; `level` is "info" or "error".
    using Listener = std::function<void(std::string_view level, std::string_view line)>;
    static void SetListener(Listener listener);
    /// Raises the console threshold (e.g. "error" for quiet tools); listeners still see every line.
    static void SetConsoleLevel(std::string_view level);
};
