#pragma once

#include <string>
#include <vector>

/// The store files that were moved aside in a data folder (`prefs.sqlite.damaged-*` when the
/// store was found damaged, `prefs.sqlite.replaced-*` when a restore replaced the store), and the
/// restore of one of them: nothing is ever deleted.
class StoreRecovery {
public:
    struct Candidate {
        std::string name;  // file name inside the data folder
        long long bytes = 0;
        bool intact = false;  // passes the integrity check and reads as a store
        int keys = 0;         // rows it holds (intact only)
        int skipped = 0;      // rows it holds that the store cannot use
        std::string problem;  // why it is not intact
    };

    /// Every moved-aside store in `dataDir`, checked, by name.
    static std::vector<Candidate> List(const std::string& dataDir);
    /// Restores `name` (a name List gave: no paths) as the data folder's store, after checking it.
    /// The current store, if any, is moved aside as `prefs.sqlite.replaced-STAMP` first. Must be
    /// called with the folder's writer lock held (an open SqliteStore's lock is the one).
    /// On success `message` says what was done; on failure `error` says why and nothing changed.
    static bool Restore(const std::string& dataDir, const std::string& name, std::string* message,
                        std::string* error);
};
