#include "app/PrefsCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/SqliteStore.h"

namespace {
bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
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
    if (!store.Open(dataDir, &error)) {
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
            return 0;
    }
    return 2;
}
