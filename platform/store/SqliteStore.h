#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/store/SettingsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's settings file: one SQLite table (key, type, value) in write-ahead-log mode with synchronous=NORMAL,
// so every committed write survives a killed process and a power cut can lose the last commits but never
// corrupts the file. Each write outside a batch is its own transaction; the whole file is read into memory at
// open, so reads never touch the disk.
//
// Opening never loses a save: a missing file becomes a fresh store; a file that is not a store is moved aside
// (with its -wal, -shm and -journal files) and reported, and the store starts empty; a file another process
// holds is reported and left alone, and nothing is written to it this session.
class SqliteStore final : public SettingsBackend {
public:
    enum class Opened {
        Fresh,       // there was no file (or an empty database): a new store was made
        Loaded,      // an existing store was read
        MovedAside,  // the file was not a store: it was moved aside and a new store was made
        Locked,      // another process holds the file: its values were read if it allowed, nothing is written
        Failed,      // the file could not be opened or made: the store lives in memory only
    };

    // A write waits up to busyTimeoutMs for another connection's lock before it counts as failed.
    explicit SqliteStore(std::string path, int busyTimeoutMs = 1000);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& Path() const { return m_path; }
    Opened HowOpened() const { return m_opened; }
    // Where a file that was not a store went; empty when nothing was moved.
    const std::string& MovedAsideTo() const { return m_movedTo; }
    // False when the session's writes cannot reach the file (locked or failed at open).
    bool Persistent() const { return m_db != nullptr; }

    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override;
    void BeginBatch() override;
    void CommitBatch() override;
    bool Flush() override;
    PrefEntries Entries() const override { return EntriesOf(m_values); }

private:
    enum class Outcome { Ok, NotAStore, Locked, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        bool fresh = false;
        std::string reason;
    };

    void Open();
    Attempt TryOpen(bool create);
    void LoadRow(sqlite3_stmt* row, int index);
    bool PrepareWrites(std::string& reason);
    void Close();
    bool MoveAside(const std::string& problem);

    // Writes the cached state of one key (its value, or its absence) to the file.
    int WriteKey(std::string_view key);
    int Run(sqlite3_stmt* statement);
    void Persist(std::string_view key);
    void ReportFailure(std::string_view what, int rc);

    std::string m_path;
    int m_busyTimeoutMs;
    Opened m_opened = Opened::Failed;
    std::string m_movedTo;
    Map m_values;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;

    // Keys whose value on disk may differ from the cache because a write failed; Flush writes them again.
    std::set<std::string, std::less<>> m_unsaved;
    bool m_unsavedAll = false;  // a delete-all did not reach the disk: Flush rewrites the whole store

    int m_batchDepth = 0;
    bool m_batchFailed = false;
    bool m_batchAll = false;
    std::set<std::string, std::less<>> m_batchKeys;
};

const char* OpenedName(SqliteStore::Opened opened);

}  // namespace engine
