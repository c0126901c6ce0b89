#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpareNodes.h"
#include "engine/StoreWriter.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

/// The PreferenceStore on SQLite: one file, `prefs.sqlite`, in the player's data folder.
/// Every value is cached in memory; writes change the cache at once. Commit() at the end of the
/// frame copies the frame's changes and hands them to a writer thread, which writes them in one
/// transaction while the game goes on (WAL journal, synchronous NORMAL). The next Commit() first
/// waits for that batch, so what frame k wrote survives a killed game once frame k+1 has ended;
/// Flush() waits for the writer and adds a checkpoint for power loss.
///
/// Opening tells real damage from a passing trouble, because only damage may cost the player the
/// file's place:
/// - damage (SQLite says the file is not a database or is corrupt, the full integrity check
///   fails, or the file holds another program's tables): the file is renamed aside with its
///   journal (never deleted; `nightpaw prefs recover` lists and restores such files), one log
///   line says so, and a fresh store starts;
/// - anything else (full disk, a lock held by another program, no permission, an I/O error, a
///   directory or FIFO in the file's place): Open fails with a message naming the folder and the
///   cause, and the file is left as it is.
/// A row the store's own shape cannot hold (no key, an unknown type code, a value that does not
/// fit its type) is skipped, with one log line for all of them.
///
/// One writer at a time: a writing store holds an exclusive lock on `prefs.lock` in the data
/// folder for as long as it is open, so a second game (or `prefs set`) on the same folder is
/// refused instead of overwriting the first one's values. The lock belongs to the store object,
/// not to a thread or a commit: a writer thread may commit for it.
///
/// A commit that fails during a run (the disk filled up, say) keeps every value in memory and
/// dirty (a batch the writer could not write marks its keys dirty again), logs once, and is
/// retried at most once a second until it succeeds (logged once more). The outcome of a batch is
/// taken, and logged, on the game's thread, at the next Commit() or Flush().
class SqliteStore : public PreferenceStore {
public:
    /// What the store went through since it was opened; shown in the run's summary.
    enum class Health {
        Ok,              // "ok"
        RecoveredFresh,  // "recovered-fresh": the file was damaged, moved aside, a fresh store began
        RowsSkipped,     // "rows-skipped": rows the store cannot hold were left out
        Unsaved,         // "unsaved": the last commit failed; values live in memory only
    };

    /// Keys that can be written for the first time without a heap allocation, and values in a
    /// frame's batch that need none (the game has fewer keys); the stock is topped up at Flush().
    static constexpr size_t kSpareKeys = 64;

    SqliteStore();
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Opens for writing (creating the folder and file if needed), taking the folder's writer
    /// lock. False with `error` set ("STORE: ..." naming the folder and the cause) when it cannot.
    bool Open(const std::string& dataDir, std::string* error);
    /// Takes the folder's writer lock without opening the store (recovery swaps files under it).
    bool Reserve(const std::string& dataDir, std::string* error) {
        return lockFd_ >= 0 || Lock(dataDir, error);
    }
    /// Opens read-only without the writer lock (`prefs list` / `get` while a game runs): never
    /// creates, moves or changes anything; a damaged file is an error here.
    bool OpenForReading(const std::string& dataDir, std::string* error);
    const std::string& path() const { return path_; }
    /// Where a damaged file was moved at Open, if it was.
    const std::string& movedAsidePath() const { return movedAside_; }
    Health health() const;
    static const char* HealthText(Health h);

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
    /// True when everything set so far is on disk (after Flush(), or once the writer is done).
    bool Saved() const { return dirty_.empty() && !inFlight_; }
    /// Waits until the batch handed to the writer is written (or failed) and takes its outcome,
    /// without handing a new one (tests and tools that look at the file in the middle of a frame).
    void WaitForWriter();

    std::optional<Entry> Find(std::string_view key) const;
    /// Number of transactions written so far (benchmarks check idle frames write nothing); a
    /// batch counts once its outcome was taken.
    long long commitCount() const { return commits_; }
    /// Number of rows skipped at open because the store cannot hold them.
    int skippedRows() const { return skippedRows_; }

    static const char* TypeName(Type t);
    /// The value as `prefs get` prints it (floats in their shortest round-trip form).
    static std::string ValueText(const Entry& e);
    /// The local time as YYYYMMDD-HHMMSS: the suffix of a store file moved aside or replaced.
    static std::string AsideStamp();

    /// The outcome of opening one file: Ok, Damaged (move it aside), or Trouble (leave it be).
    enum class FileState { Ok, Damaged, Trouble };
    /// Reads every valid row of the store file `path` read-only (its -wal included), after the full
    /// integrity check. Used by Open and by recovery to judge a moved-aside file.
    static FileState ReadFile(const std::string& path, std::vector<Entry>& entries, int& skipped,
                              std::string* why);

private:
    struct Slot {
        Entry entry;
        bool dirty = false;
    };
    bool Lock(const std::string& dataDir, std::string* error);
    FileState OpenFile(bool readOnly, std::string* why);
    void Close();
    /// The writer thread's work: writes the batch in one transaction, leaving its outcome.
    void WriteBatch();
    /// Waits for the writer and takes the outcome of its batch (main thread).
    void Collect();
    Slot& Touch(std::string_view key, Type type);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int lockFd_ = -1;
    std::string path_;
    std::string movedAside_;
    using Values = std::map<std::string, Slot, std::less<>>;
    Values values_;
    SpareNodes<Values> spare_;
    std::vector<Slot*> dirty_;
    long long commits_ = 0;
    int skippedRows_ = 0;
    bool failing_ = false;  // the last commit failed (logged once per failing spell)
    std::chrono::steady_clock::time_point retryAt_{};

    /// What one commit hands to the writer: copies of the dirty entries (the game goes on
    /// changing the slots meanwhile) and the slots they came from, to mark again if it fails.
    /// Reused from frame to frame, so that its strings keep their capacity.
    struct Batch {
        std::vector<Entry> entries;
        std::vector<Slot*> slots;
        size_t size = 0;
        bool ok = true;
        std::string why;  // the failure, when !ok
    };
    Batch batch_;
    bool inFlight_ = false;                         // a batch was handed over and its outcome not yet taken
    StoreWriter writer_{[this] { WriteBatch(); }};  // last: its thread ends before the rest goes
};
