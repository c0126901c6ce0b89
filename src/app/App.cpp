/*
 * Chooses the data and assets folders and runs the game through an AppSession, which calls both
 * resolvers back while it starts up.
 */
#include "app/App.h"

#include <cstdlib>
#include <filesystem>

#include "app/AppSession.h"

namespace fs = std::filesystem;

std::string App::ResolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    // An empty variable counts as unset: with XDG_DATA_HOME="" and HOME=/home/a the result is
    // /home/a/.local/share/nightpaw.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "nightpaw").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "nightpaw").string();
    return "nightpaw-data";
}

std::string App::ResolveAssetsDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    // The link names the running binary itself, whatever the working directory or argv0.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

int App::Run(const AppOptions& options, const char* argv0) {
#if NIGHTPAW_WEB
    // The page's frame loop plays on after main returns: its session lives as long as the page.
    auto* session = new AppSession(options, argv0);
    const int status = session->Run();
    // The page's callbacks hold the session's pointer, so it is freed only when no frame loop was
    // left running.
    if (!session->PageRunning()) delete session;
    return status;
#else
    AppSession session(options, argv0);
    return session.Run();
#endif
}
