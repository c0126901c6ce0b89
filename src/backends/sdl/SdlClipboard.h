#pragma once

#include <string>

/// The desktop's clipboard: the stand-in of the phone's share sheet copies the shared text here.
class SdlClipboard {
public:
    /// Copies `text`; false (with one log line) without a window system (headless runs, CI).
    static bool SetText(const std::string& text);
    /// The clipboard's text, or "" (tests).
    static std::string GetText();
};
