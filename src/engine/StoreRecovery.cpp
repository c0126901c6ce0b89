/*
 * Finds stores that were moved aside in a data folder and puts a chosen one back as the live
 * store. Listing and restoring share one name filter and one integrity check, so both judge a file
 * by the same rule. A restore works on a copy: the chosen file is copied to a temporary name, the
 * current store is renamed aside, and the copy is then renamed into place, which leaves the chosen
 * file where it was.
 */
#include "engine/StoreRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/SqliteStore.h"

namespace fs = std::filesystem;

namespace {
// The -wal and -shm companions carry the same prefix as their database but are no stores by
// themselves, so they are refused. Calling rfind with position 0 makes each test a pure prefix
// match.
bool IsAsideName(const std::string& name) {
    if (name.find('/') != std::string::npos) return false;
    bool aside = name.rfind("prefs.sqlite.damaged-", 0) == 0 || name.rfind("prefs.sqlite.replaced-", 0) == 0;
    return aside && !name.ends_with("-wal") && !name.ends_with("-shm");
}

StoreRecovery::Candidate Check(const fs::path& file) {
    StoreRecovery::Candidate c;
    c.name = file.filename().string();
    std::error_code ec;
    // When the size cannot be read, file_size returns its all-ones value, which becomes -1 here.
    c.bytes = static_cast<long long>(fs::file_size(file, ec));
    std::vector<PreferenceStore::Entry> entries;
    std::string why;
    c.intact = SqliteStore::ReadFile(file.string(), entries, c.skipped, &why) == SqliteStore::FileState::Ok;
    c.keys = static_cast<int>(entries.size());
    if (!c.intact) c.problem = why;
    return c;
}

/// Copies the SQLite database at `from` (its journal included) into a new file `to`.
bool Copy(const std::string& from, const std::string& to, std::string* why) {
    // Both start null so that the closes at the end work on every path; closing a null handle does
    // nothing.
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok =
        sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        // The backup reads pages through SQLite, so changes still in the -wal are copied too. A
        // step of -1 takes all pages in one call, and only SQLITE_DONE means that the copy is
        // complete.
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        if (sqlite3_backup_finish(b) != SQLITE_OK) ok = false;
    }
    // Backup errors are recorded on the destination handle; the source is asked only when the
    // destination was never opened. The text must be read before the handles close.
    if (!ok) *why = sqlite3_errmsg(dst ? dst : src);
    sqlite3_close(src);
    sqlite3_close(dst);
    return ok;
}
}  // namespace

std::vector<StoreRecovery::Candidate> StoreRecovery::List(const std::string& dataDir) {
    std::vector<Candidate> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (IsAsideName(entry.path().filename().string()) && entry.is_regular_file(ec))
            out.push_back(Check(entry.path()));
    // Directory order is unspecified. By name, "damaged" files come before "replaced" ones, and
    // the stamp sorts each group by time.
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    return out;
}

bool StoreRecovery::Restore(const std::string& dataDir, const std::string& name, std::string* message,
                            std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Only a name from the list: a path or another file of the folder is never touched.
    if (!IsAsideName(name))
        return fail("'" + name + "' is not a moved-aside store (see: nightpaw prefs recover)");
    const fs::path dir(dataDir);
    std::error_code ec;
    if (!fs::is_regular_file(dir / name, ec)) return fail("'" + name + "' is not in '" + dataDir + "'");
    Candidate c = Check(dir / name);
    if (!c.intact) return fail("'" + name + "' cannot be restored: " + c.problem);

    const std::string store = (dir / "prefs.sqlite").string();
    const std::string fresh = store + ".restoring";
    // Leftovers of an interrupted restore must go first, because Copy would open an existing file
    // instead of starting a new one. The empty suffix stands for the database itself.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + suffix, ec);
    std::string why;
    if (!Copy((dir / name).string(), fresh, &why)) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + suffix, ec);
        return fail("cannot copy '" + name + "': " + why);
    }
    std::string kept;
    if (fs::exists(store)) {
        kept = store + ".replaced-" + SqliteStore::AsideStamp();
        const std::string base = kept;
        // Two restores within one second get the same stamp, so a taken name is tried again as
        // base-2, then base-3, until one is free.
        for (int n = 2; fs::exists(kept, ec); ++n) kept = base + "-" + std::to_string(n);
        fs::rename(store, kept, ec);
        if (ec) {
            fs::remove(fresh, ec);
            return fail("cannot move the current store aside: " + ec.message());
        }
        // SQLite finds these files by the database's name, so they follow the store to its new
        // one; otherwise they would lie beside the restored database, to which they do not belong.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignore;
            if (fs::exists(store + suffix)) fs::rename(store + suffix, kept + suffix, ignore);
        }
    }
    fs::rename(fresh, store, ec);
    if (ec) return fail("cannot put the restored store in place: " + ec.message());
    if (message)
        *message = "restored '" + name + "' (" + std::to_string(c.keys) + " keys)" +
                   (kept.empty()
                        ? std::string()
                        : "; the store it replaced is kept as '" + fs::path(kept).filename().string() + "'");
    return true;
}
