/*
 * Records analytics events as lines of JSON. LogEvent builds a line and queues it, Pump writes the
 * queue to the file that Open chose, and the destructor pumps once more before closing it. Lines
 * logged before a successful Open are kept in memory and do not reach the file.
 */
#include "backends/local/LocalAnalyticsService.h"

#include <filesystem>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

LocalAnalyticsService::~LocalAnalyticsService() {
    Pump();
    if (file_) std::fclose(file_);
}

bool LocalAnalyticsService::Open(const std::string& dataDir, std::string* error) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        if (error) *error = "ANALYTICS: cannot open '" + path + "' for appending; events stay in memory";
        return false;
    }
    // The old file is closed only once the new one is open, so a failed switch keeps the current
    // one.
    if (file_) std::fclose(file_);
    file_ = f;
    path_ = path;
    return true;
}

void LocalAnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : parameters) {
        const auto& key = entry.first;
        std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
    }
    std::string line = nlohmann::json{{"event", name}, {"params", params}}.dump();
    if (lines_.size() < kMaxLines) lines_.push_back(line);
    if (file_) pending_.push_back(std::move(line));
}

void LocalAnalyticsService::Pump() {
    if (pending_.empty() || !file_) return;
    bool ok = true;
    for (const std::string& line : pending_) ok = ok && std::fprintf(file_, "%s\n", line.c_str()) >= 0;
    ok = ok && std::fflush(file_) == 0;
    // Cleared after a failure too, so lost lines are not retried.
    pending_.clear();
    if (!ok && !writeErrorLogged_) {
        writeErrorLogged_ = true;
        Log::Error("ANALYTICS: cannot append to '" + path_ + "'; later events may be lost");
    }
}
