#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Finalizes a statement on every path out of a scope.
struct Statement {
    sqlite3_stmt* p = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(p); }
};

std::string Quoted(std::string_view text) { return Str('"', text, '"'); }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string ErrorText(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? std::string(message) : std::string(sqlite3_errstr(rc));
}

// An empty file, or one that cannot be read here, is left for SQLite to judge.
bool HasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    char bytes[sizeof kHeader] = {};
    in.read(bytes, sizeof bytes);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof bytes && std::equal(bytes, bytes + sizeof bytes, kHeader);
}

void Finalize(sqlite3_stmt*& statement) {
    sqlite3_finalize(statement);
    statement = nullptr;
}

}  // namespace

const char* OpenedName(SqliteStore::Opened opened) {
    switch (opened) {
        case SqliteStore::Opened::Fresh: return "fresh";
        case SqliteStore::Opened::Loaded: return "loaded";
        case SqliteStore::Opened::MovedAside: return "moved aside";
        case SqliteStore::Opened::Locked: return "locked";
        case SqliteStore::Opened::Failed: return "failed";
    }
    return "?";
}

SqliteStore::SqliteStore(std::string path, int busyTimeoutMs)
    : m_path(std::move(path)), m_busyTimeoutMs(busyTimeoutMs) {
    Open();
}

SqliteStore::~SqliteStore() {
    if (m_batchDepth > 0) {
        m_batchDepth = 1;
        CommitBatch();
    }
    if (m_db && !Flush())
        Log::Error("settings file ", Quoted(m_path), ": ", m_unsavedAll ? "the store" : Str(m_unsaved.size(), " settings"),
                   " could not be saved before closing");
    Close();
}

void SqliteStore::Open() {
    bool existed = Exists(m_path);
    std::error_code ec;
    if (!existed || fs::file_size(m_path, ec) == 0) {
        // SQLite would delete a -wal file that sits beside an empty database, and replay a foreign one into
        // a new database: such files go aside with the empty file before SQLite sees them.
        bool leftovers = false;
        for (const char* suffix : kSidecars) leftovers = leftovers || Exists(m_path + suffix);
        if (leftovers) {
            if (!MoveAside("the database file is missing or empty but its journal files are there")) {
                m_opened = Opened::Failed;
                return;
            }
            existed = false;
        }
    }

    Attempt attempt;
    // Checked before SQLite opens the file: opening it would rewrite the -wal and -shm files beside it.
    if (existed && !HasDatabaseHeader(m_path)) {
        attempt.outcome = Outcome::NotAStore;
        attempt.reason = "not a database";
    } else {
        attempt = TryOpen(!existed);
    }

    if (attempt.outcome == Outcome::NotAStore) {
        Close();
        m_values.clear();
        if (!MoveAside(Str("not a settings store (", attempt.reason, ")"))) {
            m_opened = Opened::Failed;
            return;
        }
        attempt = TryOpen(true);
        if (attempt.outcome == Outcome::NotAStore) attempt.outcome = Outcome::Failed;
    }

    switch (attempt.outcome) {
        case Outcome::Ok:
            m_opened = !m_movedTo.empty() ? Opened::MovedAside : attempt.fresh ? Opened::Fresh : Opened::Loaded;
            return;
        case Outcome::Locked:
            Close();
            m_opened = Opened::Locked;
            Log::Error("settings file ", Quoted(m_path), " is locked by another process (", attempt.reason,
                       "): it is left as it is and this session's settings are not saved");
            return;
        case Outcome::NotAStore:
        case Outcome::Failed:
            Close();
            m_values.clear();
            m_opened = Opened::Failed;
            Log::Error("settings file ", Quoted(m_path), " cannot be opened (", attempt.reason,
                       "): this session's settings are kept in memory only");
            return;
    }
}

SqliteStore::Attempt SqliteStore::TryOpen(bool create) {
    Attempt attempt;
    auto fail = [&](int rc, std::string_view doing) {
        switch (rc & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT: attempt.outcome = Outcome::NotAStore; break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED: attempt.outcome = Outcome::Locked; break;
            default: attempt.outcome = Outcome::Failed; break;
        }
        attempt.reason = Str(doing, ": ", ErrorText(m_db, rc));
        return attempt;
    };

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);

    // Reading the schema is what tells a database from any other file.
    int tables = 0;
    {
        Statement count;
        rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &count.p, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(count.p);
        if (rc != SQLITE_ROW) return fail(rc, "read the schema");
        tables = sqlite3_column_int(count.p, 0);
    }
    // A database with nothing in it holds no save: it is made into a store rather than moved aside.
    attempt.fresh = tables == 0;

    if (!attempt.fresh) {
        {
            Statement check;
            rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check.p, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check.p);
            if (rc != SQLITE_ROW) return fail(rc, "check the file");
            const unsigned char* verdict = sqlite3_column_text(check.p, 0);
            std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
            if (text != "ok") {
                attempt.outcome = Outcome::NotAStore;
                attempt.reason = Str("damaged: ", text);
                return attempt;
            }
        }
        Statement rows;
        rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &rows.p, nullptr);
        if ((rc & 0xff) == SQLITE_ERROR) {
            attempt.outcome = Outcome::NotAStore;
            attempt.reason = Str("a database without the settings table: ", ErrorText(m_db, rc));
            return attempt;
        }
        if (rc != SQLITE_OK) return fail(rc, "read the settings");
        int index = 0;
        while ((rc = sqlite3_step(rows.p)) == SQLITE_ROW) LoadRow(rows.p, index++);
        if (rc != SQLITE_DONE) {
            m_values.clear();
            return fail(rc, "read the settings");
        }
    }

    {
        Statement mode;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &mode.p, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.p);
        if (rc != SQLITE_ROW) return fail(rc, "switch to the write-ahead log");
        const unsigned char* name = sqlite3_column_text(mode.p, 0);
        if (!name || std::string_view(reinterpret_cast<const char*>(name)) != "wal")
            Log::Warning("settings file ", Quoted(m_path), ": the write-ahead log is not available here (journal mode ",
                         name ? reinterpret_cast<const char*>(name) : "?", ")");
    }
    rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "set synchronous=NORMAL");

    // Taking the write lock once now tells a file that another process holds before the game writes to it.
    rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "take the write lock");
    if (attempt.fresh) {
        rc = sqlite3_exec(m_db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed = fail(rc, "create the settings table");
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }
    rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed = fail(rc, "take the write lock");
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }

    std::string reason;
    if (!PrepareWrites(reason)) {
        attempt.outcome = Outcome::Failed;
        attempt.reason = reason;
    }
    return attempt;
}

void SqliteStore::LoadRow(sqlite3_stmt* row, int index) {
    auto text = [row](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                           static_cast<size_t>(sqlite3_column_bytes(row, column)));
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        Log::Warning("settings file ", Quoted(m_path), ": row ", index + 1, " has no text key and is ignored");
        return;
    }
    std::string key = text(0);
    std::optional<PrefType> type;
    if (sqlite3_column_type(row, 1) == SQLITE_TEXT) type = ParsePrefType(text(1));

    std::optional<PrefValue> value;
    int storage = sqlite3_column_type(row, 2);
    if (type == PrefType::Int && storage == SQLITE_INTEGER) {
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            value = PrefValue(static_cast<int>(number));
    } else if (type == PrefType::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == PrefType::Float && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        value = PrefValue(std::numeric_limits<float>::quiet_NaN());
    } else if (type == PrefType::Text && storage == SQLITE_TEXT) {
        value = PrefValue(text(2));
    }
    if (!value) {
        Log::Warning("settings file ", Quoted(m_path), ": key ", Quoted(key),
                     " holds a value that is not a valid setting; reads give the default");
        return;
    }
    m_values.insert_or_assign(std::move(key), std::move(*value));
}

bool SqliteStore::PrepareWrites(std::string& reason) {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } const statements[] = {
        {&m_upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (const auto& statement : statements) {
        int rc = sqlite3_prepare_v3(m_db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target, nullptr);
        if (rc != SQLITE_OK) {
            reason = Str("prepare the writes: ", ErrorText(m_db, rc));
            return false;
        }
    }
    return true;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&m_upsert, &m_delete, &m_deleteAll, &m_begin, &m_commit, &m_rollback})
        Finalize(*statement);
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteStore::MoveAside(const std::string& problem) {
    std::string target;
    for (int n = 1;; ++n) {
        target = Str(m_path, ".damaged-", n);
        bool taken = Exists(target);
        for (const char* suffix : kSidecars) taken = taken || Exists(target + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    if (Exists(m_path)) {
        fs::rename(m_path, target, ec);
        if (ec) {
            Log::Error("settings file ", Quoted(m_path), ": ", problem, "; could not move it to ", Quoted(target), " (",
                       ec.message(), "): this session's settings are kept in memory only");
            return false;
        }
    }
    // The -wal file belongs to the moved file: left behind it would be replayed into the fresh store.
    for (const char* suffix : kSidecars) {
        if (!Exists(m_path + suffix)) continue;
        fs::rename(m_path + suffix, target + suffix, ec);
        if (ec) {
            Log::Error("settings file ", Quoted(m_path), ": could not move ", Quoted(m_path + suffix), " to ",
                       Quoted(target + suffix), " (", ec.message(), "): this session's settings are kept in memory only");
            return false;
        }
    }
    m_movedTo = target;
    Log::Warning("settings file ", Quoted(m_path), ": ", problem, "; moved it to ", Quoted(target),
                 " and started with empty settings");
    return true;
}

const PrefValue* SqliteStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void SqliteStore::Set(std::string_view key, PrefValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    Persist(key);
}

bool SqliteStore::Delete(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    Persist(key);
    return true;
}

void SqliteStore::DeleteAll() {
    m_values.clear();
    if (!m_db) return;
    if (m_batchDepth > 0) {
        m_batchAll = true;
        m_batchKeys.clear();
        if (m_batchFailed) return;
        int rc = Run(m_deleteAll);
        if (rc != SQLITE_OK) {
            m_batchFailed = true;
            ReportFailure("delete every setting in a batch", rc);
        }
        return;
    }
    int rc = Run(m_deleteAll);
    if (rc == SQLITE_OK) {
        m_unsaved.clear();
        m_unsavedAll = false;
    } else {
        m_unsavedAll = true;
        ReportFailure("delete every setting", rc);
    }
}

void SqliteStore::BeginBatch() {
    if (m_batchDepth++ > 0) return;
    m_batchFailed = false;
    m_batchAll = false;
    m_batchKeys.clear();
    if (!m_db) return;
    int rc = Run(m_begin);
    if (rc != SQLITE_OK) {
        m_batchFailed = true;
        ReportFailure("begin a batch", rc);
    }
}

void SqliteStore::CommitBatch() {
    if (m_batchDepth == 0) {
        Log::Error("settings store: a batch was committed that had not begun");
        return;
    }
    if (--m_batchDepth > 0 || !m_db) return;
    if (!m_batchFailed) {
        int rc = Run(m_commit);
        if (rc != SQLITE_OK) {
            m_batchFailed = true;
            ReportFailure("commit a batch", rc);
        }
    }
    if (m_batchFailed) {
        // Nothing of the batch stays on disk, so a retry can write it whole.
        if (!sqlite3_get_autocommit(m_db)) Run(m_rollback);
        m_unsaved.merge(m_batchKeys);
        if (m_batchAll) m_unsavedAll = true;
    } else if (m_batchAll) {
        m_unsaved.clear();
        m_unsavedAll = false;
    } else {
        for (const std::string& key : m_batchKeys) m_unsaved.erase(key);
    }
    m_batchKeys.clear();
    m_batchFailed = false;
    m_batchAll = false;
}

bool SqliteStore::Flush() {
    if (!m_db || m_batchDepth > 0) return false;
    if (m_unsaved.empty() && !m_unsavedAll) return true;
    int rc = Run(m_begin);
    if (rc == SQLITE_OK && m_unsavedAll) {
        rc = Run(m_deleteAll);
        for (auto it = m_values.begin(); rc == SQLITE_OK && it != m_values.end(); ++it) rc = WriteKey(it->first);
    } else {
        for (auto it = m_unsaved.begin(); rc == SQLITE_OK && it != m_unsaved.end(); ++it) rc = WriteKey(*it);
    }
    if (rc == SQLITE_OK) rc = Run(m_commit);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(m_db)) Run(m_rollback);
        ReportFailure("save the changes that had failed", rc);
        return false;
    }
    m_unsaved.clear();
    m_unsavedAll = false;
    return true;
}

int SqliteStore::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int SqliteStore::WriteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        sqlite3_bind_text64(m_delete, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        return Run(m_delete);
    }
    const PrefValue& value = it->second;
    sqlite3_bind_text64(m_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(m_upsert, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(m_upsert, 3, *number);
    else if (const float* real = std::get_if<float>(&value))
        sqlite3_bind_double(m_upsert, 3, static_cast<double>(*real));
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(m_upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Run(m_upsert);
}

void SqliteStore::Persist(std::string_view key) {
    if (!m_db) return;
    if (m_batchDepth > 0) {
        if (m_batchKeys.find(key) == m_batchKeys.end()) m_batchKeys.emplace(key);
        if (m_batchFailed) return;
        int rc = WriteKey(key);
        if (rc != SQLITE_OK) {
            m_batchFailed = true;
            ReportFailure(Str("save ", Quoted(key), " in a batch"), rc);
        }
        return;
    }
    int rc = WriteKey(key);
    if (rc == SQLITE_OK) {
        if (!m_unsaved.empty()) {
            auto it = m_unsaved.find(key);
            if (it != m_unsaved.end()) m_unsaved.erase(it);
        }
        return;
    }
    if (m_unsaved.find(key) == m_unsaved.end()) m_unsaved.emplace(key);
    ReportFailure(Str("save ", Quoted(key)), rc);
}

void SqliteStore::ReportFailure(std::string_view what, int rc) {
    Log::Error("settings file ", Quoted(m_path), ": could not ", what, " (", ErrorText(m_db, rc),
               "); the values are kept in memory and Save() retries");
}

}  // namespace engine
