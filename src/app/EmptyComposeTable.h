#pragma once

#include <string>

/// X11's compose table, emptied for the game's process. When SDL's video starts it opens an input
/// method, and with it libX11 parses the locale's compose table (~6,000 lines: 20–30 ms, the
/// largest part of starting SDL's video on X11). The game takes no text input, so the table is
/// never used. A table the player named (XCOMPOSEFILE set) is left as it is.
///
/// The variable is set once, while the process has a single thread: setenv beside another thread
/// that reads the environment (SDL's hints, SQLite, the C library) is undefined behaviour. It is
/// never taken away again for the same reason; the programs the game launches (a browser opened
/// for a link) are started without it instead (SdlBackend::Settings::launchedWithout).
class EmptyComposeTable {
public:
    /// Sets XCOMPOSEFILE to the empty table on a Linux desktop when it is not set. Returns the
    /// environment entry it set ("XCOMPOSEFILE=/dev/null"), or "" when it set none.
    static std::string Install();
};
