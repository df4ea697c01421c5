/*
 * Tests SqliteStore against real files in a temporary folder, mostly by comparing three views:
 * what the store answers from memory, what a second SQLite connection reads, and what a reopened
 * store loads. The cases cover ordinary writes and batches, writes that fail and are retried, and
 * files that are absent, damaged, locked, read-only or not regular files. Scopes matter
 * throughout: a store closes at the end of its block, and many checks depend on what that close
 * writes or leaves behind. The fixture's log capture shows whether each problem was reported, and
 * at which level.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefEntries;
using engine::SqliteStore;
using Opened = engine::SqliteStore::Opened;
using engine::Str;
using storetest::RawDb;

namespace {

// Gives each test an empty folder, a path in it where no file exists yet, and a log capture that
// is in place before the test opens a store.
class SqliteStoreTest : public testing::Test {
protected:
    std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    // One warning line that names both paths: the reader must learn where the file went.
    bool WarnedAbout(const std::string& from, const std::string& to) {
        // The closing quote is part of the search because the new path starts with the old one: a
        // line naming just "save.db.damaged-1" does not count as naming "save.db".
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find(Quoted(from)) != std::string::npos &&
                line.text.find(Quoted(to)) != std::string::npos)
                return true;
        return false;
    }

    // Must stay above path, whose initializer calls dir.File; members are built in the order they
    // are declared.
    storetest::TempDir dir;
    std::string path = dir.File("save.db");
    LogCapture log;
};

// The same seed and size give the same bytes, so a test can build the expected content again
// instead of keeping a copy.
std::string RandomBytes(unsigned seed, size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

TEST_F(SqliteStoreTest, EveryWriteIsCommittedAtOnceAndKeptOnReopen) {
    PrefEntries written;
    {
        SqliteStore store(path);
        EXPECT_EQ(store.HowOpened(), Opened::Fresh);
        store.SetInt("coins", 1);
        store.SetInt("coins", 2);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "Ann");
        // Written and then deleted, so that the row count below also shows that deletes reach the
        // file.
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.Delete("gone"));
        store.BeginBatch();
        store.SetInt("level", 3);
        store.SetString("name", "Bob");
        store.CommitBatch();
        written = store.Entries();

        // Another connection sees each write while the store is still open: nothing waits for a close.
        RawDb other(path);
        EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "2");
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'name'"), "Bob");
        // The four rows are coins, volume, name and level; the second write to coins replaced its
        // row and gone was deleted.
        EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "4");
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.HowOpened(), Opened::Loaded);
    EXPECT_EQ(reopened.Entries(), written);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, ANestedBatchReachesTheFileAsOneTransaction) {
    SqliteStore store(path);
    RawDb reader(path);
    // Runs on its own connection, which sees committed rows only, so it tells a commit from a
    // write still inside the transaction.
    auto onDisk = [&] { return reader.Text("SELECT count(*) FROM prefs"); };

    store.BeginBatch();
    store.SetInt("a", 1);
    store.BeginBatch();
    store.SetInt("b", 2);
    store.CommitBatch();
    EXPECT_EQ(onDisk(), "0") << "the inner batch's end must not commit the outer one";
    store.SetInt("c", 3);
    // The store must answer with its own uncommitted value while the reader still counts 0 rows.
    EXPECT_EQ(store.GetInt("c"), 3);
    store.CommitBatch();
    EXPECT_EQ(onDisk(), "3");
}

TEST_F(SqliteStoreTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
    // The string with a NUL is built with its length, 10, as a plain literal would end after
    // "nul".
    const std::vector<std::string> hostile = {
        "'", "''", "\"", "a'b\"c", ";", "; DROP TABLE prefs; --", "'); DROP TABLE prefs; --",
        "x' OR '1'='1", "%_*", "\\", "?1", ":name @p $q", std::string("nul\0inside", 10), "", "  spaced  ", "\n\t\r",
    };
    PrefEntries written;
    {
        SqliteStore store(path);
        for (size_t i = 0; i < hostile.size(); ++i) {
            // Each string serves once as a key and once as the value of the key before it; the
            // last key takes the first string. The "#" keys add an int for each, which gives two
            // entries per string.
            store.SetString(hostile[i], hostile[(i + 1) % hostile.size()]);
            store.SetInt(hostile[i] + "#", static_cast<int>(i));
        }
        written = store.Entries();
        ASSERT_EQ(written.size(), 2 * hostile.size());
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.HowOpened(), Opened::Loaded);
    EXPECT_EQ(reopened.Entries(), written);
    RawDb other(path);
    // The table must still be there after strings that contain DROP TABLE went through as keys and
    // values.
    EXPECT_EQ(other.Text("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'"), "1");
}

TEST_F(SqliteStoreTest, AWriteThatFailsIsKeptInMemoryAndSavedLater) {
    SqliteStore store(path, /*busyTimeoutMs=*/10);
    RawDb other(path);
    // Takes the write lock and keeps it, so the store's write gives up after its 10 ms wait. The
    // test stays quick because of that short timeout.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetInt("coins", 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"coins\""));
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // Freeing the lock saves nothing by itself; the value stays in memory until something retries
    // it, here the Flush below.
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "0");

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "5");
}

TEST_F(SqliteStoreTest, AFailedWriteIsSavedWhenTheStoreCloses) {
    {
        // The store is declared before the other connection, so it is destroyed after it. The lock
        // has been released by COMMIT before that, and the store's close is then the step that can
        // still save the name.
        SqliteStore store(path, 10);
        RawDb other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store.SetString("name", "Ann");
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetString("name"), "Ann");
}

TEST_F(SqliteStoreTest, ABatchThatFailsLeavesNothingOfItOnDisk) {
    SqliteStore store(path, 10);
    store.SetInt("a", 1);
    RawDb other(path);
    // The inner query sorts the keys, so the joined text can be compared with a fixed string.
    auto keysOnDisk = [&] { return other.Text("SELECT group_concat(key) FROM (SELECT key FROM prefs ORDER BY key)"); };
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    store.BeginBatch();  // cannot take the lock
    store.DeleteAll();
    store.SetInt("b", 2);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store.SetInt("c", 3);  // the lock is free now, yet this write belongs to the failed batch
    store.CommitBatch();

    // The file still holds the state from before the batch. Had c been written on its own once the
    // lock was free, this would read "a,c", a state the game never had.
    EXPECT_EQ(keysOnDisk(), "a");
    // Memory has followed the whole batch: DeleteAll dropped a, then b and c were set. The Flush
    // below must bring the file to the same state, including the removal of a.
    EXPECT_EQ(store.Entries(), (PrefEntries{{"b", 2}, {"c", 3}}));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(keysOnDisk(), "b,c");
}

TEST_F(SqliteStoreTest, AMissingOrEmptyFileBecomesAFreshStore) {
    struct Case {
        const char* name;
        bool emptyFileFirst;
    };
    for (const Case& c : {Case{"missing file", false}, Case{"empty file", true}}) {
        SCOPED_TRACE(c.name);
        // Clears away the store that the previous case left, so each case starts from the file
        // state it names.
        std::filesystem::remove(path);
        if (c.emptyFileFirst) storetest::WriteBytes(path, "");
        {
            SqliteStore store(path);
            EXPECT_EQ(store.HowOpened(), Opened::Fresh);
            EXPECT_TRUE(store.Persistent());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("k", 1);
        }
        {
            SqliteStore reopened(path);
            EXPECT_EQ(reopened.GetInt("k"), 1);
        }
        // After the close the folder holds the database alone: no -wal or -shm is left, and the
        // empty file was not set aside as damaged.
        EXPECT_EQ(dir.Listing(), std::vector<std::string>{"save.db"});
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, AFileThatCannotBeMadeKeepsTheSessionInMemory) {
    // The parent folders do not exist, and opening the store must fail instead of creating them.
    const std::string nowhere = dir.File("no/such/folder/save.db");
    SqliteStore store(nowhere);
    EXPECT_EQ(store.HowOpened(), Opened::Failed);
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, Quoted(nowhere)));
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_FALSE(store.Flush());
}

// A way to put unusable files at a path. Each maker may write the database, its journals or both,
// and must have closed them when it returns, because the test reads their bytes next.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST_F(SqliteStoreTest, AFileThatIsNotAStoreIsMovedAsideWithItsJournals) {
    const std::vector<DamagedCase> cases = {
        {"random bytes", [](const std::string& p) { storetest::WriteBytes(p, RandomBytes(1, 4096)); }},
        {"random bytes with -wal and -shm",
         [](const std::string& p) {
             storetest::WriteBytes(p, RandomBytes(2, 8192));
             storetest::WriteBytes(p + "-wal", RandomBytes(3, 1000));
             storetest::WriteBytes(p + "-shm", RandomBytes(4, 32768));
         }},
        {"journals without their database",
         [](const std::string& p) {
             storetest::WriteBytes(p + "-wal", RandomBytes(5, 1000));
             storetest::WriteBytes(p + "-shm", RandomBytes(6, 32768));
         }},
        {"journals beside an empty database file",
         [](const std::string& p) {
             storetest::WriteBytes(p, "");
             storetest::WriteBytes(p + "-wal", RandomBytes(8, 1000));
         }},
        {"database without the settings table",
         [](const std::string& p) {
             RawDb db(p);
             db.Exec("CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)");
         }},
        {"settings table of another shape",
         [](const std::string& p) {
             RawDb db(p);
             db.Exec("CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('a')");
         }},
        {"store with damaged pages",
         [](const std::string& p) {
             {
                 // The store is closed before its bytes are read, since in WAL mode recent commits
                 // may still sit in the -wal file instead of the database.
                 SqliteStore store(p);
                 store.BeginBatch();
                 for (int i = 0; i < 400; ++i) store.SetString(engine::Str("key", i), std::string(100, 'v'));
                 store.CommitBatch();
             }
             std::string bytes = storetest::ReadBytes(p);
             // Makes sure that the range overwritten below, bytes 4096 to 12287, lies inside the
             // file.
             ASSERT_GT(bytes.size(), 16384u);
             // The first 4096 bytes stay as they were, so the file still starts with a valid
             // SQLite header and the damage lies further in. The length does not change either.
             bytes.replace(4096, 8192, RandomBytes(7, 8192));
             storetest::WriteBytes(p, bytes);
         }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::TempDir caseDir;
        const std::string file = caseDir.File("save.db");
        c.make(file);
        // Taken before the store opens, as opening moves the files. A case without a database file
        // has no entry for the empty suffix, so just its journals are compared.
        std::vector<std::pair<std::string, std::string>> before;  // suffix, bytes
        for (const char* suffix : {"", "-wal", "-shm"})
            if (std::filesystem::exists(file + suffix)) before.emplace_back(suffix, storetest::ReadBytes(file + suffix));
        log.Clear();

        const std::string moved = file + ".damaged-1";
        {
            SqliteStore store(file);
            EXPECT_EQ(store.HowOpened(), Opened::MovedAside);
            EXPECT_EQ(store.MovedAsideTo(), moved);
            EXPECT_TRUE(store.Persistent());
            EXPECT_TRUE(store.Entries().empty());
            EXPECT_TRUE(WarnedAbout(file, moved));
            store.SetInt("fresh", 1);
        }
        // The journal suffix follows the new name, as in save.db.damaged-1-wal, which keeps the
        // set together as SQLite would look for it.
        for (const auto& [suffix, bytes] : before)
            EXPECT_TRUE(storetest::ReadBytes(moved + suffix) == bytes) << "moved" << suffix << " differs";
        // The replacement file must be a real store: it loads normally and holds the value written
        // after the move.
        SqliteStore reopened(file);
        EXPECT_EQ(reopened.HowOpened(), Opened::Loaded);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileGetsANewNameAndTheFirstIsKept) {
    storetest::WriteBytes(path, RandomBytes(10, 3000));
    { SqliteStore store(path); }
    // The first open left a fresh store at this path; overwriting it with other bytes makes a
    // second damaged file while damaged-1 still exists.
    storetest::WriteBytes(path, RandomBytes(11, 3000));
    SqliteStore store(path);
    EXPECT_EQ(store.MovedAsideTo(), path + ".damaged-2");
    // Different seeds tell the two files apart, so an overwritten or swapped copy would be
    // noticed.
    EXPECT_TRUE(storetest::ReadBytes(path + ".damaged-1") == RandomBytes(10, 3000));
    EXPECT_TRUE(storetest::ReadBytes(path + ".damaged-2") == RandomBytes(11, 3000));
}

TEST_F(SqliteStoreTest, ALockedFileIsReportedAndLeftAlone) {
    struct Case {
        const char* name;
        const char* lock;
        bool readable;
    };
    // In WAL mode a writer does not block readers, so the first lock still lets the save be
    // loaded. BEGIN EXCLUSIVE alone would not block them either; it is the exclusive locking mode
    // that makes the second case unreadable.
    const Case cases[] = {
        {"write lock", "BEGIN IMMEDIATE", true},
        {"exclusive lock", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", false},
    };
    {
        SqliteStore store(path);
        store.SetInt("coins", 5);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        {
            RawDb holder(path);
            ASSERT_EQ(holder.Exec(c.lock), SQLITE_OK);
            SqliteStore store(path, 10);
            EXPECT_EQ(store.HowOpened(), Opened::Locked);
            EXPECT_FALSE(store.Persistent());
            EXPECT_TRUE(log.Contains(LogLevel::Error, Quoted(path) + " is locked"));
            // With the write lock the saved 5 is read; with the exclusive lock nothing can be, so
            // the caller's default of -1 comes back.
            EXPECT_EQ(store.GetInt("coins", -1), c.readable ? 5 : -1);
            store.SetInt("coins", 9);
            EXPECT_EQ(store.GetInt("coins"), 9);
            // The lock is released while the store is still open, so the store's close could reach
            // the file. The check for 5 below proves that the 9 was not written even then.
            ASSERT_EQ(holder.Exec("ROLLBACK"), SQLITE_OK);
        }
        // A lock is no sign of damage, so the file must not have been moved aside.
        for (const std::string& name : dir.Listing()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        SqliteStore reopened(path);
        EXPECT_EQ(reopened.HowOpened(), Opened::Loaded);
        EXPECT_EQ(reopened.GetInt("coins"), 5) << "a locked session must not write over the save";
    }
}

TEST_F(SqliteStoreTest, ARetryThatFailsReportsWhatFailed) {
    SqliteStore store(path);
    {
        RawDb other(path);
        // The trigger aborts each insert with a fixed message, which gives a write failure that
        // lasts and has a known text.
        ASSERT_EQ(other.Exec("CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"),
                  SQLITE_OK);
    }
    store.SetInt("coins", 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save \"coins\" (the disk is full)"));
    // Drops the first failure's lines, so the checks below see what the retry alone reports.
    log.Clear();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save the changes that had failed (the disk is full)"));
    // This is SQLite's text for a result of OK. It would show up if the message were fetched after
    // a later call, such as a rollback, had succeeded and replaced the error.
    EXPECT_FALSE(log.Contains("not an error"));
    EXPECT_EQ(store.GetInt("coins"), 5);
}

// Nothing is opened, and nothing made beside it: SQLite would wait for ever on a FIFO and leave a journal
// beside a device.
TEST_F(SqliteStoreTest, APathThatIsNotARegularFileIsRefusedUntouched) {
    const std::string folder = dir.File("folder");
    const std::string fifo = dir.File("fifo");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The host may already have such a file, so the test compares before and after instead of
    // demanding that it is absent.
    const bool devNullJournal = std::filesystem::exists("/dev/null-journal");
    struct Case {
        std::string path;
        const char* kind;
    };
    for (const Case& c : {Case{folder, "a folder"}, Case{fifo, "a FIFO"}, Case{"/dev/null", "a character device"}}) {
        SCOPED_TRACE(c.path);
        log.Clear();
        std::vector<std::string> told;
        {
            SqliteStore store(c.path, 1000, [&](LogLevel, const std::string& text) { told.push_back(text); });
            EXPECT_EQ(store.HowOpened(), Opened::Failed);
            EXPECT_FALSE(store.Persistent());
            store.SetInt("k", 1);
            EXPECT_EQ(store.GetInt("k"), 1);
        }
        const std::string line = Quoted(c.path) + " cannot be opened (it is " + c.kind + ", not a regular file)";
        EXPECT_TRUE(log.Contains(LogLevel::Error, line));
        // One message for the whole session: neither the write to memory nor the close may tell
        // the caller again.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(line), std::string::npos) << told[0];
    }
    // The same two entries as before the loop, so no journal or moved copy was made beside them.
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"fifo", "folder"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(std::filesystem::exists("/dev/null-journal"), devNullJournal);
}

// Each name means the file of that name, never an SQLite URI or its in-memory database.
TEST_F(SqliteStoreTest, APathThatLooksLikeAUriIsAFileName) {
    // The names must be relative to look like URIs, so the test works inside the temporary folder.
    // The initializer of before runs ahead of the constructor body and so keeps the old folder.
    // The destructor returns there before the fixture removes the temporary one.
    struct WorkIn {
        std::filesystem::path before = std::filesystem::current_path();
        explicit WorkIn(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
        ~WorkIn() { std::filesystem::current_path(before); }
    } workIn(dir.Path());
    const std::vector<std::string> names = {"file:save.db", ":memory:", "file:save.db?mode=memory"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        {
            SqliteStore store(name);
            EXPECT_EQ(store.HowOpened(), Opened::Fresh);
            store.SetString("name", name);
        }
        // A database in memory would be gone by now, so loading the name again proves that a file
        // was written.
        SqliteStore reopened(name);
        EXPECT_EQ(reopened.HowOpened(), Opened::Loaded);
        EXPECT_EQ(reopened.GetString("name"), name);
    }
    // The names are taken whole, with the "?mode=memory" part included; a name cut at the question
    // mark would clash with the first one.
    EXPECT_EQ(dir.Listing(), (std::vector<std::string>{":memory:", "file:save.db", "file:save.db?mode=memory"}));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Runs `body` in a child process as a user that file permissions hold back (root is not held back by them);
// the child's failures come back as text. Empty when the body found nothing wrong; nullopt when this host
// cannot run a process as another user.
std::optional<std::string> AsAnotherUser(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipeFds[0]);
        std::string failures;
        constexpr uid_t kNobody = 65534;
        // The group must change first, because a process that has given up root may no longer set
        // its group. A process that is not root runs the body as it is. The "\1" text marks a
        // failed switch, which the parent turns into nullopt.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) failures = "\1";
        else failures = body();
        // An empty result writes 0 bytes, which is not a failure. _exit ends the child without
        // running the test program's own cleanup a second time.
        if (write(pipeFds[1], failures.data(), failures.size()) < 0) _exit(3);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string failures;
    char buffer[512];
    // Reads to the end before waiting for the child: a long text could fill the pipe, and the
    // child would then block in write while the parent blocked in waitpid.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (failures == "\1") return std::nullopt;
    // A child that crashed may have sent nothing, which would look like success, so an abnormal
    // end always adds text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += engine::Str(" (child status ", status, ")");
    return failures;
}

// The game plays the save it found, the session's changes stay in memory, and one warning says so.
TEST_F(SqliteStoreTest, AReadOnlySaveIsLoadedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::filesystem::perms file;
        std::filesystem::perms folder;
        const char* reason;
    };
    using std::filesystem::perms;
    // The folder needs rights for others in both cases, since mkdtemp makes it for its owner alone
    // and the child may run as another user. In the second case the file itself is writable, but
    // no journal can be created beside it.
    const Case cases[] = {
        {"read-only file", perms::owner_read | perms::group_read | perms::others_read, perms::all,
         "the file cannot be written"},
        {"read-only folder", perms::all & ~perms::owner_exec & ~perms::group_exec & ~perms::others_exec,
         perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
         "its folder cannot be written"},
    };
    const PrefEntries saved = {{"coins", 40}, {"name", std::string("Ann")}, {"volume", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::TempDir caseDir;
        const std::string file = caseDir.File("save.db");
        {
            SqliteStore store(file);
            for (const auto& [key, value] : saved) store.Set(key, value);
        }
        // Set after the store has closed, as writing the values needs a writable file and folder.
        std::filesystem::permissions(file, c.file);
        std::filesystem::permissions(caseDir.Path(), c.folder);

        auto failures = AsAnotherUser([&] {
            std::string found;
            // Gathers failures as text because a gtest check that fails in the child would not be
            // counted in the parent.
            auto expect = [&](bool ok, const std::string& what) {
                if (!ok) found += what + "; ";
            };
            LogCapture childLog;
            int problems = 0;
            {
                SqliteStore store(file, 1000, [&](LogLevel, const std::string&) { ++problems; });
                expect(store.HowOpened() == Opened::ReadOnly, Str("opened ", engine::OpenedName(store.HowOpened())));
                expect(!store.Persistent(), "persistent");
                expect(store.Entries() == saved, "the saved values were not loaded");
                store.SetInt("coins", 41);
                store.SetInt("new", 1);
                expect(store.GetInt("coins") == 41 && store.GetInt("new") == 1, "a write is not read back");
            }
            // The text stops before the closing bracket, so the store may add more to the reason.
            const std::string warning = Quoted(file) + " is read-only (" + c.reason;
            expect(childLog.Count(LogLevel::Warning) == 1 && childLog.Contains(LogLevel::Warning, warning) &&
                       childLog.Contains(LogLevel::Warning, "the changes of this session will not be kept"),
                   "no single read-only warning");
            expect(childLog.Count(LogLevel::Error) == 0, "an error was logged");
            // Checked after the store has closed, so a second message at close, about the changes
            // it could not keep, would be counted as well.
            expect(problems == 1, Str(problems, " problems told"));
            return found;
        });
        // Comes before the skip and the checks, so the folder can be listed, reopened and removed
        // whichever way the test ends.
        std::filesystem::permissions(caseDir.Path(), perms::owner_all);
        std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
        if (!failures) GTEST_SKIP() << "no other user to run as";
        EXPECT_EQ(*failures, "");
        EXPECT_EQ(caseDir.Listing(), std::vector<std::string>{"save.db"});
        SqliteStore reopened(file);
        EXPECT_EQ(reopened.Entries(), saved);
    }
}

TEST_F(SqliteStoreTest, BadRowsGiveTheDefaultAndAWarningAndTheFileStays) {
    { SqliteStore store(path); }
    {
        RawDb db(path);
        // Eight rows, of which two can be used: good, and an integer stored as a float, which
        // loads as 3.0. 4294967296 is 2^32, one more than 32 bits can hold, and would turn into 0
        // if it were simply cut down.
        ASSERT_EQ(db.Exec("INSERT INTO prefs VALUES ('good', 'int', 1), ('float as integer', 'float', 3),"
                          " ('unknown type', 'integer', 1), ('int as text', 'int', 'one'),"
                          " ('too big', 'int', 4294967296), ('text as blob', 'text', x'00ff'),"
                          " ('float as text', 'float', 'abc'), (x'6b6b', 'int', 1)"),
                  SQLITE_OK);
    }
    {
        SqliteStore store(path);
        EXPECT_EQ(store.HowOpened(), Opened::Loaded);
        EXPECT_EQ(store.Entries(), (PrefEntries{{"float as integer", 3.0f}, {"good", 1}}));
        // One warning for each of the six rows left out. The loop below names five of them; the
        // sixth has a blob as its key, so just the count covers it. The log was not cleared, so
        // the earlier open must have been silent.
        EXPECT_EQ(log.Count(LogLevel::Warning), 6);
        for (const char* key : {"unknown type", "int as text", "too big", "text as blob", "float as text"})
            EXPECT_TRUE(log.Contains(LogLevel::Warning, Quoted(key))) << key;
        EXPECT_EQ(store.GetInt("too big", -1), -1);
        // Writing to a key whose row was rejected must replace that row, which the next open
        // confirms.
        store.SetInt("too big", 7);
    }
    {
        SqliteStore reopened(path);
        EXPECT_EQ(reopened.GetInt("too big"), 7);
    }
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{"save.db"});
}

}  // namespace
