#pragma once

#include <string>

/// The throw-away data folder a replay plays against: made in the temp folder with the process id
/// in its name, removed when the replay ends. A replay that was killed cannot remove its own, so
/// Make() first removes the folders of replays whose process is gone.
class ReplayDataDir {
public:
    ReplayDataDir() = default;
    ~ReplayDataDir();
    ReplayDataDir(const ReplayDataDir&) = delete;
    ReplayDataDir& operator=(const ReplayDataDir&) = delete;

    /// The new folder, or "" when none could be made.
    std::string Make();
    /// Removes the folders left by replays that no longer run (this user's only).
    static void RemoveStale(const std::string& tempDir);

private:
    std::string path_;
};
