#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

/// A fresh folder under the system's temp folder, removed with everything in it at the end of the
/// test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightpaw-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignore;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignore);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const {
        return (std::filesystem::path(path_) / name).string();
    }

private:
    std::string path_;
};
