#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

/// The PreferenceStore on SQLite: one file, `prefs.sqlite`, in the player's data folder.
/// Every value is cached in memory; writes change the cache at once and are written in one
/// transaction by Commit() at the end of the frame (WAL journal, synchronous NORMAL: a commit
/// survives a crash of the game; Flush() adds a checkpoint for power loss). A file that is not a
/// valid store is renamed aside (never deleted), logged, and a fresh store starts.
class SqliteStore : public PreferenceStore {
public:
    SqliteStore() = default;
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Opens (creating the folder and file if needed). False with `error` set when the folder or
    /// file cannot be created at all.
    bool Open(const std::string& dataDir, std::string* error);
    const std::string& path() const { return path_; }
    /// Where a damaged file was moved at Open, if it was.
    const std::string& movedAsidePath() const { return movedAside_; }

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Has(std::string_view key) const override;
    std::vector<Entry> List() const override;
    void Commit() override;
    void Flush() override;

    std::optional<Entry> Find(std::string_view key) const;
    /// Number of transactions written so far (benchmarks check idle frames write nothing).
    long long commitCount() const { return commits_; }

    static const char* TypeName(Type t);
    /// The value as `prefs get` prints it (floats in their shortest round-trip form).
    static std::string ValueText(const Entry& e);

private:
    struct Slot {
        Entry entry;
        bool dirty = false;
    };
    bool OpenFile(std::string* why);
    void Close();
    Slot& Touch(std::string_view key, Type type);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    std::string movedAside_;
    std::map<std::string, Slot, std::less<>> values_;
    std::vector<Slot*> dirty_;
    long long commits_ = 0;
};
