/*
 * Opens shared objects from the executable's own folder and looks up symbols in them. Find keeps
 * one record per file name for the whole process, behind a mutex, so dlopen runs at most once for
 * each name while the symbol lookup runs again on each call.
 */
#include "app/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {
struct Loaded {
    void* handle = nullptr;
    std::string error;  // why it could not be loaded; empty once loaded
};
}  // namespace

std::string ModuleLoader::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void* ModuleLoader::Find(const std::string& file, const char* symbol, std::string* error) {
    auto fail = [&](const std::string& why) -> void* {
        if (error) *error = why;
        return nullptr;
    };
    // Keeps the path inside the executable's folder: a slash or a dot name could lead out of it.
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
        return fail("module '" + file + "' is not a plain file name");
    static std::mutex mutex;
    static std::map<std::string, Loaded> modules;
    std::lock_guard lock(mutex);
    // `first` is true only for the call that inserts the entry; later calls reuse its handle or
    // its error.
    auto [it, first] = modules.try_emplace(file);
    Loaded& m = it->second;
    if (first) {
        const std::string folder = ExecutableFolder();
        if (folder.empty()) {
            m.error = "module '" + file + "': the executable's folder is unknown (no /proc/self/exe)";
        } else {
            const std::string path = (fs::path(folder) / file).string();
            // Every symbol is bound now: a module that does not fit this executable fails here,
            // with the symbol named, not at some later call.
            m.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!m.handle) {
                const char* why = dlerror();
                m.error = "cannot load the module '" + path + "': " + (why ? why : "unknown error");
            }
        }
    }
    if (!m.handle) return fail(m.error);
    dlerror();
    void* address = dlsym(m.handle, symbol);
    // A missing symbol is not recorded: the module stays loaded and other symbols can still be
    // found.
    if (!address) return fail("the module '" + file + "' has no '" + symbol + "'");
    return address;
}
