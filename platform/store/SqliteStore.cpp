#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// How long an open waits for another process that is opening a store in the same folder.
constexpr auto kFolderLockPatience = std::chrono::seconds(5);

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

std::string FolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Why this process may not change the file, or make the journals it needs beside it; empty when it may.
std::string WhyReadOnly(const std::string& path) {
    if (::access(path.c_str(), W_OK) != 0) return Str("the file cannot be written: ", std::strerror(errno));
    const std::string folder = FolderOf(path);
    if (::access(folder.c_str(), W_OK) != 0) return Str("its folder cannot be written: ", std::strerror(errno));
    return {};
}

// The name SQLite is given: "file:..." or ":memory:" would not mean the file of that name to it.
std::string SqliteName(const std::string& path) { return path.starts_with('/') ? path : "./" + path; }

// The file as an SQLite URI that reads it as it lies, with no lock and no -wal or -shm file: every byte but
// the unreserved ones is escaped, so nothing in the path can add a parameter.
std::string ImmutableUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    const std::string full = ec ? path : absolute.string();
    std::string uri = "file:";
    for (unsigned char c : full) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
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

// An exclusive lock on the save's folder for as long as a store decides how to open its file. A process
// that is making a new store leaves the same traces for a moment as one that died while making it (an empty
// file with a journal beside it): the decision must not overlap with another process's. The folder stays while
// the file comes and goes, and flock() does not meet the record locks SQLite keeps on the file itself.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;  // SQLite will say what is wrong with the folder
        const auto deadline = std::chrono::steady_clock::now() + kFolderLockPatience;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK || errno == EINTR;
            if (!held || std::chrono::steady_clock::now() >= deadline) {
                m_timedOut = held;
                Release();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process kept the folder for longer than an open ever takes.
    bool timedOut() const { return m_timedOut; }

private:
    void Release() {
        if (m_fd >= 0) ::close(m_fd);  // closing the folder releases its lock
        m_fd = -1;
    }

    int m_fd = -1;
    bool m_timedOut = false;
};

}  // namespace

const char* NonRegularFileKind(const std::string& path) {
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::character: return "a character device";
        case fs::file_type::block: return "a block device";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::unknown: return "a special file";
        default: return nullptr;
    }
}

const char* OpenedName(SqliteStore::Opened opened) {
    switch (opened) {
        case SqliteStore::Opened::Fresh: return "fresh";
        case SqliteStore::Opened::Loaded: return "loaded";
        case SqliteStore::Opened::MovedAside: return "moved aside";
        case SqliteStore::Opened::Locked: return "locked";
        case SqliteStore::Opened::ReadOnly: return "read-only";
        case SqliteStore::Opened::Failed: return "failed";
    }
    return "?";
}

SqliteStore::SqliteStore(std::string path, int busyTimeoutMs, ProblemListener onProblem)
    : m_path(std::move(path)), m_busyTimeoutMs(busyTimeoutMs), m_onProblem(std::move(onProblem)) {
    Open();
}

SqliteStore::~SqliteStore() {
    if (m_batchDepth > 0) {
        m_batchDepth = 1;
        CommitBatch();
    }
    if (m_db && !Flush())
        Report(LogLevel::Error, Str("settings file ", Quoted(m_path), ": ",
                                    m_unsavedAll ? "the store" : Str(m_unsaved.size(), " settings"),
                                    " could not be saved before closing"));
    Close();
}

void SqliteStore::Open() {
    // SQLite would wait for ever on a FIFO and make journals beside a device.
    if (const char* kind = NonRegularFileKind(m_path)) {
        Fail(Str("it is ", kind, ", not a regular file"));
        return;
    }
    FolderLock folderLock(FolderOf(m_path));
    if (folderLock.timedOut())
        Report(LogLevel::Warning, Str("settings file ", Quoted(m_path), ": another process has been opening a store in its",
                                      " folder for ", kFolderLockPatience.count(), " s; opening it without waiting longer"));

    bool existed = Exists(m_path);
    std::error_code ec;
    if (!existed || fs::file_size(m_path, ec) == 0) {
        // SQLite would delete a -wal file that sits beside an empty database, and replay a foreign one into
        // a new database: such files go aside with the empty file before SQLite sees them. With the folder
        // locked, no other store is making this file right now: these are leftovers.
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
    const std::string readOnly = existed ? WhyReadOnly(m_path) : std::string();
    // Checked before SQLite opens the file: opening it would rewrite the -wal and -shm files beside it.
    if (existed && !HasDatabaseHeader(m_path)) {
        attempt.outcome = Outcome::NotAStore;
        attempt.reason = "not a database";
    } else if (!readOnly.empty()) {
        attempt = TryRead();
        if (attempt.outcome == Outcome::Ok) {
            attempt.outcome = Outcome::ReadOnly;
            attempt.reason = readOnly;
        }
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
        case Outcome::ReadOnly:
            // The game plays the save it found; only this session's changes are lost.
            Close();
            m_opened = Opened::ReadOnly;
            Report(LogLevel::Warning,
                   Str("settings file ", Quoted(m_path), " is read-only (", attempt.reason,
                       "): its settings are loaded, but the changes of this session will not be kept"));
            return;
        case Outcome::Locked:
            Close();
            m_opened = Opened::Locked;
            Report(LogLevel::Error, Str("settings file ", Quoted(m_path), " is locked by another process (",
                                        attempt.reason, "): it is left as it is and this session's settings are not saved"));
            return;
        case Outcome::NotAStore:
        case Outcome::Failed: Fail(attempt.reason); return;
    }
}

void SqliteStore::Fail(std::string_view reason) {
    Close();
    m_values.clear();
    m_opened = Opened::Failed;
    Report(LogLevel::Error, Str("settings file ", Quoted(m_path), " cannot be opened (", reason,
                                "): this session's settings are kept in memory only"));
}

// Sorts a failed step into what it means for the open; always false, so a caller can return it.
bool SqliteStore::Failing(Attempt& attempt, int rc, std::string_view doing) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: attempt.outcome = Outcome::NotAStore; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: attempt.outcome = Outcome::Locked; break;
        case SQLITE_READONLY: attempt.outcome = Outcome::ReadOnly; break;
        default: attempt.outcome = Outcome::Failed; break;
    }
    attempt.reason = Str(doing, ": ", ErrorText(m_db, rc));
    return false;
}

SqliteStore::Attempt SqliteStore::TryOpen(bool create) {
    Attempt attempt;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (!Connect(SqliteName(m_path), flags, attempt) || !ReadStore(attempt) || !TakeForWriting(attempt)) return attempt;
    std::string reason;
    if (!PrepareWrites(reason)) {
        attempt.outcome = Outcome::Failed;
        attempt.reason = reason;
    }
    return attempt;
}

SqliteStore::Attempt SqliteStore::TryRead() {
    Attempt attempt;
    // A store closed cleanly has everything in its file. Read as it lies, SQLite makes no -wal and -shm
    // files for it, which a read-only folder would refuse and a read-only file would leave behind.
    std::error_code ec;
    const auto logged = fs::file_size(m_path + "-wal", ec);
    const bool inFile = ec || logged == 0;
    const int flags = SQLITE_OPEN_READONLY | (inFile ? SQLITE_OPEN_URI : 0);
    if (Connect(inFile ? ImmutableUri(m_path) : SqliteName(m_path), flags, attempt)) ReadStore(attempt);
    return attempt;
}

bool SqliteStore::Connect(const std::string& name, int flags, Attempt& attempt) {
    int rc = sqlite3_open_v2(name.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Failing(attempt, rc, "open");
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    return true;
}

bool SqliteStore::ReadStore(Attempt& attempt) {
    // Reading the schema is what tells a database from any other file.
    int tables = 0;
    {
        Statement count;
        int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &count.p, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(count.p);
        if (rc != SQLITE_ROW) return Failing(attempt, rc, "read the schema");
        tables = sqlite3_column_int(count.p, 0);
    }
    // A database with nothing in it holds no save: it is made into a store rather than moved aside.
    attempt.fresh = tables == 0;
    if (attempt.fresh) return true;

    Statement check;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check.p, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.p);
    if (rc != SQLITE_ROW) return Failing(attempt, rc, "check the file");
    const unsigned char* verdict = sqlite3_column_text(check.p, 0);
    std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
    if (text != "ok") {
        attempt.outcome = Outcome::NotAStore;
        attempt.reason = Str("damaged: ", text);
        return false;
    }
    return LoadRows(attempt);
}

bool SqliteStore::LoadRows(Attempt& attempt) {
    Statement rows;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &rows.p, nullptr);
    if ((rc & 0xff) == SQLITE_ERROR) {
        attempt.outcome = Outcome::NotAStore;
        attempt.reason = Str("a database without the settings table: ", ErrorText(m_db, rc));
        return false;
    }
    if (rc != SQLITE_OK) return Failing(attempt, rc, "read the settings");
    m_values.clear();
    int index = 0;
    while ((rc = sqlite3_step(rows.p)) == SQLITE_ROW) LoadRow(rows.p, index++);
    if (rc != SQLITE_DONE) {
        m_values.clear();
        return Failing(attempt, rc, "read the settings");
    }
    return true;
}

bool SqliteStore::TakeForWriting(Attempt& attempt) {
    // SQLite opens a file it may not write for reading only, without a word.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        attempt.outcome = Outcome::ReadOnly;
        attempt.reason = "the file cannot be written";
        return false;
    }
    {
        Statement mode;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &mode.p, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.p);
        if (rc != SQLITE_ROW) return Failing(attempt, rc, "switch to the write-ahead log");
        const unsigned char* name = sqlite3_column_text(mode.p, 0);
        if (!name || std::string_view(reinterpret_cast<const char*>(name)) != "wal")
            Report(LogLevel::Warning, Str("settings file ", Quoted(m_path), ": the write-ahead log is not available here",
                                          " (journal mode ", name ? reinterpret_cast<const char*>(name) : "?", ")"));
    }
    int rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failing(attempt, rc, "set synchronous=NORMAL");

    // Taking the write lock once now tells a file that another process holds before the game writes to it.
    rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failing(attempt, rc, "take the write lock");
    auto abandon = [&] {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (attempt.fresh) {
        // Another process may have made the store since it was read: under the write lock that is known
        // for sure, and the table is made at most once.
        int tables = 0;
        {
            Statement count;
            rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &count.p, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(count.p);
            if (rc != SQLITE_ROW) {
                Failing(attempt, rc, "read the schema");
                return abandon();
            }
            tables = sqlite3_column_int(count.p, 0);
        }
        if (tables > 0) {
            attempt.fresh = false;
            if (!LoadRows(attempt)) return abandon();
        } else {
            rc = sqlite3_exec(m_db,
                              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Failing(attempt, rc, "create the settings table");
                return abandon();
            }
        }
    }
    rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Failing(attempt, rc, "take the write lock");
        return abandon();
    }
    return true;
}

void SqliteStore::LoadRow(sqlite3_stmt* row, int index) {
    auto text = [row](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                           static_cast<size_t>(sqlite3_column_bytes(row, column)));
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        Report(LogLevel::Warning,
               Str("settings file ", Quoted(m_path), ": row ", index + 1, " has no text key and is ignored"));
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
        Report(LogLevel::Warning, Str("settings file ", Quoted(m_path), ": key ", Quoted(key),
                                      " holds a value that is not a valid setting; reads give the default"));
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
            Report(LogLevel::Error, Str("settings file ", Quoted(m_path), ": ", problem, "; could not move it to ",
                                        Quoted(target), " (", ec.message(),
                                        "): this session's settings are kept in memory only"));
            return false;
        }
    }
    // The -wal file belongs to the moved file: left behind it would be replayed into the fresh store.
    for (const char* suffix : kSidecars) {
        if (!Exists(m_path + suffix)) continue;
        fs::rename(m_path + suffix, target + suffix, ec);
        if (ec) {
            Report(LogLevel::Error, Str("settings file ", Quoted(m_path), ": could not move ", Quoted(m_path + suffix),
                                        " to ", Quoted(target + suffix), " (", ec.message(),
                                        "): this session's settings are kept in memory only"));
            return false;
        }
    }
    m_movedTo = target;
    Report(LogLevel::Warning, Str("settings file ", Quoted(m_path), ": ", problem, "; moved it to ", Quoted(target),
                                  " and started with empty settings"));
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
            ReportFailure("delete every setting in a batch", ErrorText(m_db, rc));
        }
        return;
    }
    int rc = Run(m_deleteAll);
    if (rc == SQLITE_OK) {
        m_unsaved.clear();
        m_unsavedAll = false;
    } else {
        m_unsavedAll = true;
        ReportFailure("delete every setting", ErrorText(m_db, rc));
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
        ReportFailure("begin a batch", ErrorText(m_db, rc));
    }
}

void SqliteStore::CommitBatch() {
    if (m_batchDepth == 0) {
        Report(LogLevel::Error, "settings store: a batch was committed that had not begun");
        return;
    }
    if (--m_batchDepth > 0 || !m_db) return;
    if (!m_batchFailed) {
        int rc = Run(m_commit);
        if (rc != SQLITE_OK) {
            m_batchFailed = true;
            ReportFailure("commit a batch", ErrorText(m_db, rc));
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
        const std::string problem = ErrorText(m_db, rc);
        if (!sqlite3_get_autocommit(m_db)) Run(m_rollback);
        ReportFailure("save the changes that had failed", problem);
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
            ReportFailure(Str("save ", Quoted(key), " in a batch"), ErrorText(m_db, rc));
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
    ReportFailure(Str("save ", Quoted(key)), ErrorText(m_db, rc));
}

void SqliteStore::ReportFailure(std::string_view what, std::string_view problem) {
    Report(LogLevel::Error, Str("settings file ", Quoted(m_path), ": could not ", what, " (", problem,
                                "); the values are kept in memory and Save() retries"));
}

void SqliteStore::Report(LogLevel level, const std::string& text) {
    Log::Write(level, text);
    if (m_onProblem) m_onProblem(level, text);
}

}  // namespace engine
