/*
 * Runs one prefs command against the store in a data folder and turns the outcome into an exit
 * code. Run parses a number to be set, then hands recover to its own path, and otherwise opens the
 * store for writing (set) or reading (list, get). Results go to standard output and errors to
 * standard error.
 */
#include "app/PrefsCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/SqliteStore.h"
#include "engine/StoreRecovery.h"

namespace {
bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old value has
    // to be reset first.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // `*end` must be the terminator, so '12x', which stops at 'x', is refused. The range test
    // matters because v is wider than the result: 2147483648 fits v but not int32_t.
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    // Overflow such as 1e50 comes back as infinity, which the isfinite test below refuses.
    float v = std::strtof(s.c_str(), &end);
    // ERANGE with a finite result is underflow: subnormals like 1e-40 are real floats.
    if ((errno != 0 && errno != ERANGE) || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

int PrefsCommand::Run(const std::string& dataDir) const {
    // Validate before opening, so a refused command writes nothing.
    int32_t i = 0;
    float f = 0;
    if (action == Action::Set) {
        if (type == "int" && !ParseInt(value, i)) {
            std::cerr << "nightpaw: prefs set: '" << value << "' is not a 32-bit integer\n";
            return 2;
        }
        if (type == "float" && !ParseFloat(value, f)) {
            std::cerr << "nightpaw: prefs set: '" << value << "' is not a finite number\n";
            return 2;
        }
    }
    SqliteStore store;
    std::string error;
    // Leaves before the open: listing needs no open store, and a restore takes the writer lock
    // through its own object.
    if (action == Action::Recover) return Recover(dataDir);
    bool opened = action == Action::Set ? store.Open(dataDir, &error) : store.OpenForReading(dataDir, &error);
    if (!opened) {
        std::cerr << "nightpaw: " << error << "\n";
        return 2;
    }
    switch (action) {
        case Action::List:
            for (const auto& e : store.List())
                std::cout << e.key << ' ' << SqliteStore::TypeName(e.type) << ' ' << SqliteStore::ValueText(e)
                          << '\n';
            return 0;
        case Action::Get: {
            auto e = store.Find(key);
            // An absent key prints nothing and is told only by the exit code.
            if (!e) return 1;
            std::cout << SqliteStore::ValueText(*e) << '\n';
            return 0;
        }
        case Action::Set:
            if (type == "int")
                store.SetInt(key, i);
            else if (type == "float")
                store.SetFloat(key, f);
            else
                store.SetString(key, value);
            store.Flush();
            // Success is returned only once the store reports the flushed value as saved.
            if (!store.Saved()) {
                std::cerr << "nightpaw: prefs set: the value could not be saved to '" << store.path()
                          << "' (the log above says why)\n";
                return 2;
            }
            return 0;
        case Action::Recover:
            break;
    }
    return 2;
}

int PrefsCommand::Recover(const std::string& dataDir) const {
    // Without a name this only lists, and finding nothing still counts as success.
    if (key.empty()) {
        auto found = StoreRecovery::List(dataDir);
        if (found.empty()) std::cout << "no moved-aside stores in '" << dataDir << "'\n";
        for (const auto& c : found) {
            std::cout << c.name << ' ' << c.bytes << " bytes ";
            if (c.intact)
                std::cout << "intact " << c.keys << " keys";
            else
                std::cout << "damaged (" << c.problem << ")";
            if (c.skipped) std::cout << ", " << c.skipped << " unusable rows";
            std::cout << '\n';
        }
        return 0;
    }
    // Swapping the store's file needs the writer lock: never under a running game.
    SqliteStore lock;
    std::string error, message;
    // Restore runs only if Reserve succeeded, and the lock object stays alive until after it
    // returns.
    if (!lock.Reserve(dataDir, &error) || !StoreRecovery::Restore(dataDir, key, &message, &error)) {
        std::cerr << "nightpaw: prefs recover: " << error << "\n";
        return 2;
    }
    std::cout << message << '\n';
    return 0;
}
