#include "engine/SqliteStore.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";

bool Exec(sqlite3* db, const char* sql, std::string* err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (err) *err = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

SqliteStore::~SqliteStore() {
    if (db_) Flush();
    Close();
}

void SqliteStore::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::Open(const std::string& dataDir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        if (error) *error = "STORE: cannot create the data folder '" + dataDir + "'";
        return false;
    }
    path_ = (fs::path(dataDir) / "prefs.sqlite").string();
    std::string why;
    if (OpenFile(&why)) return true;
    Close();
    // Not a store we can read: keep the player's file, start afresh beside it.
    const std::string aside = path_ + ".damaged-" + Stamp();
    movedAside_ = aside;
    // A second damaged file within the same second must not replace the first one.
    for (int n = 2; fs::exists(movedAside_, ec); ++n) movedAside_ = aside + "-" + std::to_string(n);
    fs::rename(path_, movedAside_, ec);
    if (ec) {
        if (error) *error = "STORE: '" + path_ + "' is damaged (" + why + ") and cannot be moved aside";
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, movedAside_ + suffix, ignore);
    }
    Log::Error("STORE: '" + path_ + "' is not a valid store (" + why + "); moved it to '" + movedAside_ +
               "' and started a fresh store");
    values_.clear();
    if (!OpenFile(&why)) {
        if (error) *error = "STORE: cannot create a fresh store at '" + path_ + "' (" + why + ")";
        Close();
        return false;
    }
    return true;
}

bool SqliteStore::OpenFile(std::string* why) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(db_, "PRAGMA journal_mode=WAL", why) || !Exec(db_, "PRAGMA synchronous=NORMAL", why))
        return false;
    // quick_check reads every page: a truncated or overwritten file fails here, not mid-game.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!ok) *why = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (!ok) {
        if (why->empty() || *why == "not an error") *why = "integrity check failed";
        return false;
    }
    if (!Exec(db_, kSchema, why)) return false;

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &read, nullptr) !=
        SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    values_.clear();
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        Slot slot;
        slot.entry.key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        int type = sqlite3_column_int(read, 1);
        if (type == 0) {
            slot.entry.type = Type::Int;
            slot.entry.intValue = static_cast<int32_t>(sqlite3_column_int64(read, 2));
        } else if (type == 1) {
            slot.entry.type = Type::Float;
            slot.entry.floatValue = static_cast<float>(sqlite3_column_double(read, 3));
        } else {
            slot.entry.type = Type::String;
            const unsigned char* t = sqlite3_column_text(read, 4);
            slot.entry.stringValue = t ? reinterpret_cast<const char*>(t) : "";
        }
        std::string k = slot.entry.key;
        values_.emplace(std::move(k), std::move(slot));
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    if (sqlite3_prepare_v3(
            db_,
            "INSERT OR REPLACE INTO prefs (key, type, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5)",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

SqliteStore::Slot& SqliteStore::Touch(std::string_view key, Type type) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        Slot s;
        s.entry.key = std::string(key);
        it = values_.emplace(std::string(key), std::move(s)).first;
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
    s.entry.stringValue = std::string(value);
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

void SqliteStore::Commit() {
    if (dirty_.empty() || !db_) return;
    std::string err;
    if (!Exec(db_, "BEGIN", &err)) {
        Log::Error("STORE: cannot begin a write to '" + path_ + "': " + err);
        return;
    }
    for (Slot* s : dirty_) {
        const Entry& e = s->entry;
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
            Log::Error("STORE: cannot write '" + e.key + "' to '" + path_ + "': " + sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK", nullptr);
            return;  // still dirty: the next commit tries again
        }
    }
    if (!Exec(db_, "COMMIT", &err)) {
        Log::Error("STORE: cannot commit to '" + path_ + "': " + err);
        Exec(db_, "ROLLBACK", nullptr);
        return;
    }
    for (Slot* s : dirty_) s->dirty = false;
    dirty_.clear();
    ++commits_;
}

void SqliteStore::Flush() {
    Commit();
    if (db_) Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr);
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
