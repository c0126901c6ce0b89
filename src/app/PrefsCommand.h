#pragma once

#include <string>

/// `nightpaw prefs list | get KEY | set KEY int|float|string VALUE`: a save inspector for
/// players' support and for tests. Exit codes: 0 done, 1 key absent (get), 2 bad value.
class PrefsCommand {
public:
    enum class Action { List, Get, Set };
    Action action = Action::List;
    std::string key;
    std::string type;
    std::string value;

    int Run(const std::string& dataDir) const;
};
