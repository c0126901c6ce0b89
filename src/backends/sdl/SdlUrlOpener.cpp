#include "backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#define NIGHTPAW_OWN_URL_LAUNCH 1
#endif

namespace {
std::vector<std::string>& Withheld() {
    static std::vector<std::string> entries;
    return entries;
}

#if NIGHTPAW_OWN_URL_LAUNCH
/// Starts xdg-open on `url` with the environment without the withheld entries. A shell starts it
/// in the background and ends at once (as SDL's own launch does, the opener outlives nothing of
/// the game's and leaves no child to reap); the link is the shell's argument, never its script.
bool Launch(const std::string& url, std::string* error) {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::find(Withheld().begin(), Withheld().end(), *e) == Withheld().end()) env.push_back(*e);
    env.push_back(nullptr);
    const char* argv[] = {"/bin/sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", url.c_str(), nullptr};
    pid_t pid = 0;
    if (int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), env.data());
        rc != 0) {
        *error = std::strerror(rc);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the shell that starts xdg-open failed";
        return false;
    }
    return true;
}
#endif
}  // namespace

void SdlUrlOpener::LaunchWithout(std::vector<std::string> entries) {
    Withheld() = std::move(entries);
}

bool SdlUrlOpener::Open(const std::string& url) {
    std::string error;
#if NIGHTPAW_OWN_URL_LAUNCH
    if (!Withheld().empty()) {
        if (Launch(url, &error)) return true;
        Log::Error("DEVICE: the system cannot open " + url + ": " + error);
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("DEVICE: the system cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}
