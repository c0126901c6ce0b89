#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

/// A temporary folder, made on request and removed with everything in it when this goes.
class ScratchDir {
public:
    ScratchDir() = default;
    ~ScratchDir() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// Makes the folder; its path, or "" when none could be made.
    std::string Make() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "nightpaw-replay-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return {};
        path_ = tmpl;
        return path_;
    }

private:
    std::string path_;
};
