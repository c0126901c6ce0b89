#include "engine/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
constexpr auto kRetryEvery = std::chrono::seconds(1);

int Exec(sqlite3* db, const char* sql, std::string* err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && err) *err = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc;
}

/// Only SQLite's own verdict on the file's content is damage; every other error passes.
SqliteStore::FileState Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? SqliteStore::FileState::Damaged
                                                                 : SqliteStore::FileState::Trouble;
}

/// A directory, FIFO or device where the store or its journal should be is the player's (or a
/// tool's) doing, not damage: SQLite could hang on a FIFO, and moving it aside would not help.
bool CheckRegular(const std::string& path, bool mustExist, std::string* why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT && !mustExist) return true;
        *why = "'" + path + "' cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    *why = "'" + path + "' is " + (S_ISDIR(st.st_mode) ? "a directory" : "not a regular file") +
           ", expected the store's file";
    return false;
}

/// Reads the rows of `prefs`, skipping those the store's shape cannot hold. Returns the SQLite
/// result of the read (SQLITE_DONE when it went through).
int ReadRows(sqlite3* db, std::vector<PreferenceStore::Entry>& out, int& skipped, std::string& skippedText,
             std::string* why) {
    sqlite3_stmt* read = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &read, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errmsg(db);
        return rc;
    }
    auto text = [&](int col) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(read, col));
        return std::string(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(read, col)) : 0);
    };
    auto skip = [&](const std::string& what) {
        ++skipped;
        if (skipped <= 5) skippedText += (skippedText.empty() ? "" : "; ") + what;
    };
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        if (sqlite3_column_type(read, 0) != SQLITE_TEXT) {
            skip("a row without a text key");
            continue;
        }
        PreferenceStore::Entry e;
        e.key = text(0);
        const std::string named = "'" + e.key + "'";
        sqlite3_int64 type =
            sqlite3_column_type(read, 1) == SQLITE_INTEGER ? sqlite3_column_int64(read, 1) : -1;
        if (type == 0) {
            sqlite3_int64 v = sqlite3_column_int64(read, 2);
            if (sqlite3_column_type(read, 2) != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                skip(named + " (not a 32-bit integer)");
                continue;
            }
            e.type = PreferenceStore::Type::Int;
            e.intValue = static_cast<int32_t>(v);
        } else if (type == 1) {
            double v = sqlite3_column_double(read, 3);
            int t = sqlite3_column_type(read, 3);
            if ((t != SQLITE_FLOAT && t != SQLITE_INTEGER) || !std::isfinite(v) ||
                std::fabs(v) > std::numeric_limits<float>::max()) {
                skip(named + " (not a finite 32-bit float)");
                continue;
            }
            e.type = PreferenceStore::Type::Float;
            e.floatValue = static_cast<float>(v);
        } else if (type == 2) {
            if (sqlite3_column_type(read, 4) != SQLITE_TEXT) {
                skip(named + " (a string without text)");
                continue;
            }
            e.type = PreferenceStore::Type::String;
            e.stringValue = text(4);
        } else {
            skip(named + " (unknown type code)");
            continue;
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db);
    sqlite3_finalize(read);
    return rc;
}

/// The full integrity check: every page, every index entry, every constraint. A store holds a few
/// hundred rows, so it costs well under a millisecond (bench/StoreBench.cpp measures it).
int IntegrityCheck(sqlite3* db, std::string* why) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errmsg(db);
        return rc;
    }
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string verdict = t ? t : "";
        rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (rc != SQLITE_OK) *why = "integrity check failed: " + verdict;
    } else {
        *why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return rc;
}
}  // namespace

SqliteStore::SqliteStore()
    : spare_(kSpareKeys, [](Slot& slot) { slot.entry.key.reserve(SpareNodes<Values>::kKeyRoom); }) {
    dirty_.reserve(kSpareKeys);
    batch_.entries.resize(kSpareKeys);
    for (Entry& e : batch_.entries) e.key.reserve(SpareNodes<Values>::kKeyRoom);
    batch_.slots.reserve(kSpareKeys);
}

SqliteStore::~SqliteStore() {
    if (db_ && lockFd_ >= 0) Flush();
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the writer lock
}

void SqliteStore::Close() {
    writer_.Stop();  // the connection is the writer's while it writes
    inFlight_ = false;
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SqliteStore::Health SqliteStore::health() const {
    if (failing_) return Health::Unsaved;
    if (!movedAside_.empty()) return Health::RecoveredFresh;
    if (skippedRows_ > 0) return Health::RowsSkipped;
    return Health::Ok;
}

const char* SqliteStore::HealthText(Health h) {
    switch (h) {
        case Health::Ok:
            return "ok";
        case Health::RecoveredFresh:
            return "recovered-fresh";
        case Health::RowsSkipped:
            return "rows-skipped";
        case Health::Unsaved:
            return "unsaved";
    }
    return "?";
}

bool SqliteStore::Lock(const std::string& dataDir, std::string* error) {
    const std::string lockPath = (fs::path(dataDir) / "prefs.lock").string();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error)
            *error =
                "STORE: cannot write in the data folder '" + dataDir + "' (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        // The holder's pid is the file's last line (see below).
        char buf[4200] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        long pid = 0;
        if (n > 0) {
            std::string_view text(buf, static_cast<size_t>(n));
            while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
            const size_t start = text.find_last_of('\n');
            if (start != std::string_view::npos) text.remove_prefix(start + 1);
            std::from_chars(text.data(), text.data() + text.size(), pid);
        }
        ::close(fd);
        if (error) {
            if (e == EWOULDBLOCK)
                *error = "STORE: the data folder '" + dataDir + "' is in use by another nightpaw" +
                         (pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string()) +
                         "; quit it first: only one program may write a player's store at a time";
            else
                *error = "STORE: cannot lock the data folder '" + dataDir + "' (" + std::strerror(e) + ")";
        }
        return false;
    }
    // The pid is only for the message above; a full disk may refuse it, which changes nothing. It
    // is added as the file's last line rather than replacing what the file holds, so a lock file
    // never loses anything a person put there; kept short by starting over past 4 KB.
    std::string pid = std::to_string(::getpid()) + "\n";
    struct stat st {};
    off_t end = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    if (end > 4096 && ::ftruncate(fd, 0) == 0) end = 0;
    if (::pwrite(fd, pid.data(), pid.size(), end) < 0) {
    }
    lockFd_ = fd;
    return true;
}

bool SqliteStore::Open(const std::string& dataDir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        if (error)
            *error = "STORE: cannot create the data folder '" + dataDir + "'" +
                     (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    if (lockFd_ < 0 && !Lock(dataDir, error)) return false;
    path_ = (fs::path(dataDir) / "prefs.sqlite").string();
    std::string why;
    FileState state = OpenFile(false, &why);
    if (state == FileState::Ok) return true;
    Close();
    if (state == FileState::Trouble) {
        if (error) *error = "STORE: cannot open the store in the data folder '" + dataDir + "': " + why;
        return false;
    }
    // Real damage: keep the player's file, start afresh beside it.
    const std::string aside = path_ + ".damaged-" + AsideStamp();
    movedAside_ = aside;
    // A second damaged file within the same second must not replace the first one.
    for (int n = 2; fs::exists(movedAside_, ec); ++n) movedAside_ = aside + "-" + std::to_string(n);
    fs::rename(path_, movedAside_, ec);
    if (ec) {
        if (error) *error = "STORE: '" + path_ + "' is damaged (" + why + ") and cannot be moved aside";
        movedAside_.clear();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, movedAside_ + suffix, ignore);
    }
    Log::Error("STORE: '" + path_ + "' is damaged (" + why + "); moved it to '" + movedAside_ +
               "' and started a fresh store (nightpaw prefs recover lists such files)");
    values_.clear();
    skippedRows_ = 0;
    if (OpenFile(false, &why) != FileState::Ok) {
        if (error) *error = "STORE: cannot create a fresh store in the data folder '" + dataDir + "': " + why;
        Close();
        return false;
    }
    return true;
}

bool SqliteStore::OpenForReading(const std::string& dataDir, std::string* error) {
    path_ = (fs::path(dataDir) / "prefs.sqlite").string();
    if (!fs::exists(path_)) return true;  // nothing stored yet
    std::string why;
    FileState state = OpenFile(true, &why);
    if (state == FileState::Ok) return true;
    Close();
    if (error)
        *error =
            state == FileState::Damaged
                ? "STORE: '" + path_ + "' is damaged (" + why + "); the game moves it aside when it starts"
                : "STORE: cannot read the store in the data folder '" + dataDir + "': " + why;
    return false;
}

SqliteStore::FileState SqliteStore::OpenFile(bool readOnly, std::string* why) {
    for (const char* suffix : {"", "-wal", "-shm"})
        if (!CheckRegular(path_ + suffix, false, why)) return FileState::Trouble;
    int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Classify(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        *why = "the file '" + path_ + "' is read-only";
        return FileState::Trouble;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Judge the file before anything writes to it (switching to WAL rewrites its header): a
    // damaged file is moved aside exactly as it was found.
    if ((rc = IntegrityCheck(db_, why)) != SQLITE_OK) return Classify(rc);
    std::vector<Entry> entries;
    std::string skipped;
    skippedRows_ = 0;
    rc = ReadRows(db_, entries, skippedRows_, skipped, why);
    if (rc == SQLITE_ERROR && why->find("no such table") != std::string::npos) {
        rc = SQLITE_DONE;  // a new file: the table is made below
    } else if (rc == SQLITE_ERROR) {
        // The statement itself failed: a `prefs` table of another shape.
        *why = "not a store of this game (" + *why + ")";
        return FileState::Damaged;
    }
    if (rc != SQLITE_DONE) return Classify(rc);
    if (skippedRows_ > 0)
        Log::Error("STORE: '" + path_ + "': skipped " + std::to_string(skippedRows_) +
                   (skippedRows_ == 1 ? " row" : " rows") + " the store cannot hold: " + skipped +
                   (skippedRows_ > 5 ? "; ..." : ""));
    values_.clear();
    for (auto& e : entries) {
        std::string k = e.key;
        Slot slot;
        slot.entry = std::move(e);
        values_.emplace(std::move(k), std::move(slot));
    }
    if (!readOnly) {
        if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", why)) != SQLITE_OK) return Classify(rc);
        if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL", why)) != SQLITE_OK) return Classify(rc);
        if ((rc = Exec(db_, kSchema, why)) != SQLITE_OK) return Classify(rc);
    }
    // Only a foreign program can hold the lock now (the folder's lock keeps other games out): a
    // frame must not stall for seconds on it; the commit is retried later instead.
    sqlite3_busy_timeout(db_, 50);
    if (readOnly) return FileState::Ok;
    rc = sqlite3_prepare_v3(
        db_, "INSERT OR REPLACE INTO prefs (key, type, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5)",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return Classify(rc);
    }
    return FileState::Ok;
}

SqliteStore::FileState SqliteStore::ReadFile(const std::string& path, std::vector<Entry>& entries,
                                             int& skipped, std::string* why) {
    if (!CheckRegular(path, true, why)) return FileState::Trouble;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    FileState state = FileState::Ok;
    std::string skippedText;
    if (rc != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        state = Classify(rc);
    } else if ((rc = IntegrityCheck(db, why)) != SQLITE_OK) {
        state = Classify(rc);
    } else if ((rc = ReadRows(db, entries, skipped, skippedText, why)) != SQLITE_DONE) {
        if (rc == SQLITE_ERROR) *why = "not a store of this game (" + *why + ")";
        state = rc == SQLITE_ERROR ? FileState::Damaged : Classify(rc);
    }
    sqlite3_close(db);
    return state;
}

SqliteStore::Slot& SqliteStore::Touch(std::string_view key, Type type) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = spare_.Insert(values_, key);
        it->second.entry.key.assign(key);
    }
    Slot& slot = it->second;
    slot.entry.type = type;
    if (!slot.dirty) {
        slot.dirty = true;
        dirty_.push_back(&slot);
    }
    return slot;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return (it != values_.end() && it->second.entry.type == Type::Int) ? it->second.entry.intValue
                                                                       : defaultValue;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Slot& s = Touch(key, Type::Int);
    s.entry.intValue = value;
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    return (it != values_.end() && it->second.entry.type == Type::Float) ? it->second.entry.floatValue
                                                                         : defaultValue;
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Slot& s = Touch(key, Type::Float);
    s.entry.floatValue = value;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return (it != values_.end() && it->second.entry.type == Type::String) ? it->second.entry.stringValue
                                                                          : std::string(defaultValue);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Slot& s = Touch(key, Type::String);
    s.entry.stringValue.assign(value);
}

bool SqliteStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PreferenceStore::Entry> SqliteStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.entry;
}

std::vector<PreferenceStore::Entry> SqliteStore::List() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (auto& [k, s] : values_) out.push_back(s.entry);
    return out;
}

void SqliteStore::WriteBatch() {
    // On the writer thread: only the batch and the connection are touched here, and the game's
    // thread uses neither until Collect() has waited for this run.
    std::string& why = batch_.why;
    why.clear();
    batch_.ok = false;
    if (Exec(db_, "BEGIN", &why) != SQLITE_OK) return;
    for (size_t i = 0; i < batch_.size; ++i) {
        const Entry& e = batch_.entries[i];
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, e.type == Type::Int ? 0 : (e.type == Type::Float ? 1 : 2));
        if (e.type == Type::Int)
            sqlite3_bind_int64(upsert_, 3, e.intValue);
        else
            sqlite3_bind_null(upsert_, 3);
        if (e.type == Type::Float)
            sqlite3_bind_double(upsert_, 4, e.floatValue);
        else
            sqlite3_bind_null(upsert_, 4);
        if (e.type == Type::String)
            sqlite3_bind_text(upsert_, 5, e.stringValue.data(), static_cast<int>(e.stringValue.size()),
                              SQLITE_STATIC);
        else
            sqlite3_bind_null(upsert_, 5);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            why = "cannot write '" + e.key + "': " + sqlite3_errmsg(db_);
            sqlite3_reset(upsert_);
            Exec(db_, "ROLLBACK", nullptr);
            return;
        }
    }
    sqlite3_reset(upsert_);
    if (Exec(db_, "COMMIT", &why) != SQLITE_OK) {
        Exec(db_, "ROLLBACK", nullptr);
        return;
    }
    batch_.ok = true;
}

void SqliteStore::Collect() {
    if (!inFlight_) return;
    writer_.Wait();
    inFlight_ = false;
    if (!batch_.ok) {
        // Nothing of the batch reached the file: its keys are dirty again (those set again since
        // already are), so the retry writes their values as they are now.
        for (size_t i = 0; i < batch_.size; ++i) {
            Slot* s = batch_.slots[i];
            if (!s->dirty) {
                s->dirty = true;
                dirty_.push_back(s);
            }
        }
        if (!failing_)
            Log::Error("STORE: cannot save to '" + path_ + "' (" + batch_.why +
                       "); the game goes on with the values in memory and retries");
        failing_ = true;
        retryAt_ = std::chrono::steady_clock::now() + kRetryEvery;
        return;
    }
    if (failing_) Log::Info("STORE: saving to '" + path_ + "' again");
    failing_ = false;
    ++commits_;
}

void SqliteStore::WaitForWriter() {
    Collect();
}

void SqliteStore::Commit() {
    // The previous frame's batch is normally written by now; waiting for it here is what makes
    // a frame's writes durable once the next frame has ended.
    Collect();
    if (dirty_.empty() || !upsert_) return;
    // While the disk refuses, values stay in memory and dirty; trying every frame would only
    // burn time, so a failing store retries once a second (Flush always tries).
    if (failing_ && std::chrono::steady_clock::now() < retryAt_) return;
    const size_t n = dirty_.size();
    if (batch_.entries.size() < n) batch_.entries.resize(n);
    batch_.slots.assign(dirty_.begin(), dirty_.end());
    for (size_t i = 0; i < n; ++i) {
        batch_.entries[i] = dirty_[i]->entry;  // assigning keeps the strings' capacity
        dirty_[i]->dirty = false;
    }
    batch_.size = n;
    dirty_.clear();
    inFlight_ = true;
    writer_.Hand();
}

void SqliteStore::Flush() {
    Collect();
    retryAt_ = {};
    Commit();
    Collect();
    // The writer is idle now: the connection is the game thread's until the next Commit().
    if (db_ && upsert_ && !failing_) Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr);
    spare_.Refill();
}

const char* SqliteStore::TypeName(Type t) {
    switch (t) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
    }
    return "?";
}

std::string SqliteStore::AsideStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string SqliteStore::ValueText(const Entry& e) {
    switch (e.type) {
        case Type::Int:
            return std::to_string(e.intValue);
        case Type::Float: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, e.floatValue);
            return std::string(buf, r.ptr);
        }
        case Type::String:
            return e.stringValue;
    }
    return {};
}
