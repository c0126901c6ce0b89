#pragma once

#include <cstddef>
#include <string>

/// Reads the game's own text files (profiles, scripts, replays, rooms, terms, configuration) with
/// the checks a hand-edited or hostile file needs: a directory, a device or a FIFO in the file's
/// place is refused instead of read, and a file larger than `maxBytes` is refused before it is
/// read whole (so `/dev/zero` or a runaway file cannot exhaust memory).
class TextFile {
public:
    static constexpr size_t kDefaultMaxBytes = 16u << 20;  // 16 MiB: far above any real data file

    /// On failure returns false and sets `error` to "PATH: reason".
    static bool Read(const std::string& path, std::string& out, std::string* error,
                     size_t maxBytes = kDefaultMaxBytes);
};
