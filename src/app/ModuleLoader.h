#pragma once

#include <string>

/// Loads the game's own modules (shared objects built with the game and installed beside its
/// executable) the first time a run needs one. A module is always looked for in the folder of the
/// running executable (/proc/self/exe), by a plain file name the game itself names: never a path
/// from the command line, the environment or a data file. A loaded module stays for the process.
class ModuleLoader {
public:
    /// The address of `symbol` in the module `file` ("nightpaw-video.so"), loading the module the
    /// first time. nullptr on failure, with `error` naming the module's path and why; a module that
    /// failed to load is not tried again.
    static void* Find(const std::string& file, const char* symbol, std::string* error);
    /// The folder the running executable is in; empty when it cannot be told.
    static std::string ExecutableFolder();
};
