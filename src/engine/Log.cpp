/*
 * Sends each line to a colour logger on stderr and then to one optional listener. The console
 * level filters only the logger, so the listener still receives lines the console hides.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
Log::Listener gListener;

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("nightpaw");
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

void Log::Info(std::string_view line) {
    // Passed as an argument, so braces in the line are not parsed as a format.
    Logger().info("{}", line);
    if (gListener) gListener("info", line);
}

void Log::Error(std::string_view line) {
    Logger().error("{}", line);
    if (gListener) gListener("error", line);
}

void Log::SetListener(Listener listener) {
    gListener = std::move(listener);
}

void Log::SetConsoleLevel(std::string_view level) {
    Logger().set_level(spdlog::level::from_str(std::string(level)));
}
