#pragma once

#include <string>

/// `nightpaw prefs list | get KEY | set KEY int|float|string VALUE | recover [NAME]`: a save
/// inspector for players' support and for tests. Exit codes: 0 done, 1 key absent (get), 2 bad
/// value or a store that cannot be opened.
///
/// `list` and `get` read the store read-only, so they work while a game runs (showing what it has
/// committed). `set` needs the folder's writer lock and is refused while a game runs on the same
/// folder: the game holds every value in memory and would overwrite the new one at its next commit.
/// `recover` lists the stores moved aside in the folder; `recover NAME` restores one after checking
/// it (the current store is moved aside, never deleted).
class PrefsCommand {
public:
    enum class Action { List, Get, Set, Recover };
    Action action = Action::List;
    std::string key;  // get / set; the file name for recover
    std::string type;
    std::string value;

    int Run(const std::string& dataDir) const;

private:
    int Recover(const std::string& dataDir) const;
};
