#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/port/AnalyticsService.h"

/// A local stand-in for the analytics service: every event becomes one JSON line,
/// {"event": NAME, "params": {...}}, appended to `analytics.jsonl` in the player's data folder.
/// Like a real analytics client it sends off the frame: events of a frame are written by Pump() at
/// the start of the next one, after the store has committed that frame, so the file never reports
/// a purchase that a crash took back. Without Open() the lines are only kept in memory.
class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    LocalAnalyticsService() = default;
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    /// Appends to `dataDir`/analytics.jsonl from now on. False with `error` when it cannot be opened.
    bool Open(const std::string& dataDir, std::string* error);
    const std::string& path() const { return path_; }

    void LogEvent(const std::string& name, const Parameters& parameters) override;
    /// Writes the events queued so far to the file.
    void Pump();

    /// Every line sent in this run, oldest first (tests); bounded like the service log.
    const std::vector<std::string>& lines() const { return lines_; }
    static constexpr size_t kMaxLines = 100000;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    std::vector<std::string> pending_;
    std::vector<std::string> lines_;
    bool writeErrorLogged_ = false;
};
