/*
 * Gives a replay its own folder in the temp directory and deletes it in the destructor. Make
 * clears leftovers first, and RemoveStale knows them by the process id in their names.
 */
#include "app/ReplayDataDir.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPrefix = "nightpaw-replay-";
}

ReplayDataDir::~ReplayDataDir() {
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

std::string ReplayDataDir::Make() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) return {};
    RemoveStale(temp.string());
    std::string tmpl = (temp / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name into tmpl itself, so path_ is set only afterwards; an empty
    // path_ leaves the destructor nothing to delete.
    if (!mkdtemp(tmpl.data())) return {};
    path_ = tmpl;
    return path_;
}

void ReplayDataDir::RemoveStale(const std::string& tempDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tempDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        // "nightpaw-replay-PID-XXXXXX": only a folder whose process is gone is stale.
        std::string_view rest = std::string_view(name).substr(kPrefix.size());
        long pid = 0;
        auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // A pid of 0 or below would make kill address a process group and not one process.
        if (err != std::errc() || end == rest.data() || *end != '-' || pid <= 0) continue;
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a fitting name is skipped.
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
        // Signal 0 sends nothing and only tests for the process. Only ESRCH proves it gone; EPERM
        // means it runs under another user.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignore;
        fs::remove_all(entry.path(), ignore);
    }
}
