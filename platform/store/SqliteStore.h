#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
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
// holds, or one this process may not write, is reported and left alone, and nothing is written to it this
// session. A path that is not a regular file (a folder, a FIFO, a device) is refused before anything touches
// it. The path is always a file name, never an SQLite URI.
//
// Several processes may open one file at once, also one that does not exist yet: exactly one of them makes
// the store, and each commits its own writes in turn (they interleave, and the last write of a key wins).
class SqliteStore final : public SettingsBackend {
public:
    enum class Opened {
        Fresh,       // there was no file (or an empty database): a new store was made
        Loaded,      // an existing store was read
        MovedAside,  // the file was not a store: it was moved aside and a new store was made
        Locked,      // another process holds the file: its values were read if it allowed, nothing is written
        ReadOnly,    // the file or its folder cannot be written: its values were read, nothing is written
        Failed,      // the file could not be opened or made: the store lives in memory only
    };

    // Every warning and error the store writes to the log about its file also goes here (the runner shows
    // them whatever else it hides).
    using ProblemListener = std::function<void(LogLevel level, const std::string& text)>;

    // A write waits up to busyTimeoutMs for another connection's lock before it counts as failed.
    explicit SqliteStore(std::string path, int busyTimeoutMs = 1000, ProblemListener onProblem = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& Path() const { return m_path; }
    Opened HowOpened() const { return m_opened; }
    // Where a file that was not a store went; empty when nothing was moved.
    const std::string& MovedAsideTo() const { return m_movedTo; }
    // False when the session's writes cannot reach the file (locked, read-only or failed at open).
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
    enum class Outcome { Ok, NotAStore, Locked, ReadOnly, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        bool fresh = false;
        std::string reason;
    };

    void Open();
    Attempt TryOpen(bool create);
    Attempt TryRead();
    bool Connect(const std::string& name, int flags, Attempt& attempt);
    bool ReadStore(Attempt& attempt);
    bool LoadRows(Attempt& attempt);
    bool TakeForWriting(Attempt& attempt);
    bool Failing(Attempt& attempt, int rc, std::string_view doing);
    void LoadRow(sqlite3_stmt* row, int index);
    bool PrepareWrites(std::string& reason);
    void Close();
    bool MoveAside(const std::string& problem);
    void Fail(std::string_view reason);

    // Writes the cached state of one key (its value, or its absence) to the file.
    int WriteKey(std::string_view key);
    int Run(sqlite3_stmt* statement);
    void Persist(std::string_view key);
    // `problem` is SQLite's message, read at once: a rollback that follows would reset it.
    void ReportFailure(std::string_view what, std::string_view problem);
    void Report(LogLevel level, const std::string& text);

    std::string m_path;
    int m_busyTimeoutMs;
    ProblemListener m_onProblem;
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

// What the path is when it is there but is not a regular file ("a folder", "a FIFO", "a character device", ...),
// after symbolic links; null for a regular file, a missing one or one that cannot be looked at.
const char* NonRegularFileKind(const std::string& path);

}  // namespace engine
