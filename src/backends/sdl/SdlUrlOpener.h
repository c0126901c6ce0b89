#pragma once

#include <string>

/// Hands a link to the desktop's own opener (a browser, or the store app where one is installed).
class SdlUrlOpener {
public:
    /// False (with one log line) when the system cannot open it.
    static bool Open(const std::string& url);
};
