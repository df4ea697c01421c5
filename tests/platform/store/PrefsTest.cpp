/*
 * Runs one set of expectations for the Prefs facade on an in-memory store and on an SQLite file.
 * Prefs is static state shared by the process, so the fixture installs a store before each test
 * and drops it afterwards. Tests write through the facade, read back, and then reopen the file to
 * see what really reached it. The last test leaves the fixture out and covers use with no store
 * installed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using engine::PrefChange;
using engine::PrefEntries;
using engine::Prefs;
using engine::PrefValue;

namespace {

enum class Backend { Memory, Sqlite };

// Every facade test runs on both stores: the game and the tests must see the same semantics.
class PrefsTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { Open(); }
    // Runs before the fixture's members are destroyed, so Prefs lets go of its store while the
    // temporary folder still exists. It also keeps values from reaching the next test.
    void TearDown() override { Prefs::Use(nullptr); }

    // Each call opens the same file name in the fixture's folder, so a second call finds what the
    // first store wrote.
    void Open() {
        if (GetParam() == Backend::Memory) {
            Prefs::Use(std::make_shared<engine::MemoryStore>());
            return;
        }
        Prefs::Use(nullptr);  // closes the previous connection first
        auto store = std::make_shared<engine::SqliteStore>(m_dir.File("save.db"));
        // Without this check, a store that fell back to something other than the file would show
        // up only later, as values lost in a restart. The assertion leaves Open alone; the calling
        // test goes on.
        ASSERT_TRUE(store->Persistent());
        Prefs::Use(store);
    }

    // What the game sees after a restart: the file is closed and read again. A memory store just stays.
    void Restart() {
        // Opening again with the memory backend would install a new, empty store and lose the
        // values.
        if (GetParam() == Backend::Sqlite) Open();
    }

    storetest::TempDir m_dir;
};

// NaN is unequal to itself, so a plain comparison would reject a NaN that was read back correctly.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

struct ReadCase {
    const char* name;
    // Empty means that the key is not written at all, which differs from storing 0 or an empty
    // text.
    std::optional<PrefValue> stored;
    // Reads with the fallbacks 7, 2.5 and "fallback".
    int asInt;
    float asFloat;
    std::string asText;
};

TEST_P(PrefsTest, TypedReadsGiveTheStoredValueOrTheFallback) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::string longText(5000, 'x');
    // No read converts: a value comes back only to the getter of its own type, so 12.0f read as an
    // int gives the fallback 7. The odd floats are there for the file: 1.0e-40f lies below the
    // smallest normal float, and SQLite turns a NaN bound as a real number into NULL, so the store
    // has to preserve that case itself.
    const std::vector<ReadCase> cases = {
        {"missing", std::nullopt, 7, 2.5f, "fallback"},
        {"int", 42, 42, 2.5f, "fallback"},
        {"int zero is not missing", 0, 0, 2.5f, "fallback"},
        {"int min", INT_MIN, INT_MIN, 2.5f, "fallback"},
        {"int max", INT_MAX, INT_MAX, 2.5f, "fallback"},
        {"float", 0.1f, 7, 0.1f, "fallback"},
        {"whole float is not an int", 12.0f, 7, 12.0f, "fallback"},
        {"float zero", 0.0f, 7, 0.0f, "fallback"},
        {"float large", 3.0e38f, 7, 3.0e38f, "fallback"},
        {"float tiny", 1.0e-40f, 7, 1.0e-40f, "fallback"},
        {"float infinity", -inf, 7, -inf, "fallback"},
        {"float nan", std::numeric_limits<float>::quiet_NaN(), 7, std::numeric_limits<float>::quiet_NaN(), "fallback"},
        {"empty text is not missing", std::string(), 7, 2.5f, ""},
        {"digits stay text", std::string("12"), 7, 2.5f, "12"},
        {"utf-8 text", std::string("Sch\xC3\xB6n \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC"), 7, 2.5f,
         "Sch\xC3\xB6n \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"long text", longText, 7, 2.5f, longText},
    };
    // The case name doubles as the key, so all rows live in one store together and their names
    // must differ.
    for (const ReadCase& c : cases)
        if (c.stored) Prefs::Set(c.name, *c.stored);

    // Run twice, so the same expectations apply to the values as just written and to those read
    // again from the file.
    auto check = [&](const char* when) {
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << when);
            EXPECT_EQ(Prefs::HasKey(c.name), c.stored.has_value());
            EXPECT_EQ(Prefs::GetInt(c.name, 7), c.asInt);
            EXPECT_PRED2(SameFloat, Prefs::GetFloat(c.name, 2.5f), c.asFloat);
            EXPECT_EQ(Prefs::GetString(c.name, "fallback"), c.asText);
            // Without a fallback argument, a missing key reads as 0, 0 or empty text. Get is the
            // call that still shows it is missing.
            if (!c.stored) {
                EXPECT_EQ(Prefs::GetInt(c.name), 0);
                EXPECT_EQ(Prefs::GetFloat(c.name), 0.f);
                EXPECT_EQ(Prefs::GetString(c.name), "");
                EXPECT_FALSE(Prefs::Get(c.name).has_value());
            }
        }
    };
    check("as written");
    Restart();
    check("after a restart");
}

TEST_P(PrefsTest, ARewriteReplacesTheValueAndItsType) {
    Prefs::SetInt("level", 5);
    Prefs::SetFloat("level", 1.5f);
    // The float has replaced the int, so an int read finds nothing of its type and gives the
    // fallback.
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("level"), 1.5f);
    Prefs::SetString("level", "five");
    Restart();
    EXPECT_EQ(Prefs::GetFloat("level", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetString("level"), "five");
    // The type is not part of the key: three writes under one name leave one entry.
    EXPECT_EQ(Prefs::Entries().size(), 1u);
}

TEST_P(PrefsTest, DeleteKeyAndDeleteAllLastAcrossARestart) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "three");
    Prefs::DeleteKey("b");
    // Deleting an absent key is allowed and changes nothing.
    Prefs::DeleteKey("never there");
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("b", -1), -1);
    // No Save came before this, so writes and deletions made outside a batch have to reach the
    // file by themselves.
    Restart();
    EXPECT_EQ(Prefs::Entries(), (PrefEntries{{"a", 1}, {"c", std::string("three")}}));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::Entries().empty());
    Restart();
    EXPECT_TRUE(Prefs::Entries().empty());

    // The emptied store still has to accept and keep new values.
    Prefs::SetInt("a", 10);
    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 10);
}

TEST_P(PrefsTest, EntriesComeInKeyOrderWithTheirTypes) {
    Prefs::SetInt("b", 2);
    Prefs::SetFloat("a", 0.5f);
    Prefs::SetString("\xC3\xA4", "umlaut sorts after ASCII");
    Prefs::SetInt("B", 1);
    Prefs::SetInt("a b", 3);
    // The order is that of the bytes, not of a language: B (0x42) comes before a (0x61), a prefix
    // before the longer key, and the two-byte umlaut (0xC3...) last.
    const PrefEntries expected = {
        {"B", 1}, {"a", 0.5f}, {"a b", 3}, {"b", 2}, {"\xC3\xA4", std::string("umlaut sorts after ASCII")}};
    EXPECT_EQ(Prefs::Entries(), expected);
    Restart();
    EXPECT_EQ(Prefs::Entries(), expected);
}

TEST_P(PrefsTest, WritesInsideNestedBatchesAreReadableAtOnceAndKept) {
    {
        Prefs::Batch outer;
        // The deletion comes first inside the batch, so it must not take the later writes with it
        // when the batch ends.
        Prefs::DeleteAll();
        Prefs::SetInt("coins", 100);
        {
            Prefs::Batch inner;
            Prefs::SetString("name", "new");
            EXPECT_EQ(Prefs::GetString("name"), "new");
        }
        // Closing the inner batch must not end the outer one: the values are readable, but Save
        // below still refuses.
        EXPECT_EQ(Prefs::GetInt("coins"), 100);
        EXPECT_FALSE(Prefs::Save());  // the batch decides when it reaches the disk
    }
    // The outer batch ended at the brace above, so saving is possible again.
    EXPECT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::Entries(), (PrefEntries{{"coins", 100}, {"name", std::string("new")}}));
}

TEST_P(PrefsTest, ListenersHearEveryChangeUntilRemoved) {
    std::vector<std::string> heard;
    int id = Prefs::OnWrite([&](const PrefChange& change) {
        switch (change.kind) {
            case PrefChange::Kind::Set:
                // The value is dereferenced for Set alone; the deletions are reported without
                // touching it.
                heard.push_back(engine::Str("set ", change.key, " ", engine::TypeName(*change.value), " ",
                                            engine::ToText(*change.value)));
                break;
            case PrefChange::Kind::Delete: heard.push_back(engine::Str("delete ", change.key)); break;
            case PrefChange::Kind::DeleteAll: heard.push_back("delete all"); break;
        }
    });
    // A listener that removes itself while the change is being announced.
    int once = 0;
    // Declared before the lambda, which captures it by reference: the id is known only once
    // OnWrite returns, and the listener first runs after that.
    int selfRemoving = 0;
    selfRemoving = Prefs::OnWrite([&](const PrefChange&) {
        ++once;
        Prefs::RemoveListener(selfRemoving);
    });

    Prefs::SetInt("coins", 5);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("name", "Ann");
    Prefs::DeleteKey("coins");
    Prefs::DeleteKey("coins");  // already gone: nothing changed
    Prefs::DeleteAll();
    // The write after this line must be missing from what was heard.
    Prefs::RemoveListener(id);
    Prefs::SetInt("after", 1);

    EXPECT_EQ(heard, (std::vector<std::string>{"set coins int 5", "set volume float 0.1", "set name text Ann",
                                               "delete coins", "delete all"}));
    // Four further changes were announced after the first one, so a listener whose removal had
    // failed would have counted more.
    EXPECT_EQ(once, 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsTest, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& param) {
                             return param.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST(PrefsWithoutStore, UsesAnInMemoryStore) {
    // Drops any store, so the write below has to make Prefs create one on demand.
    Prefs::Use(nullptr);
    Prefs::SetInt("k", 3);
    EXPECT_EQ(Prefs::GetInt("k"), 3);
    ASSERT_NE(Prefs::Current(), nullptr);
    // Saving succeeds although there is no file behind the store.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Use(nullptr);
    // Dropping the store loses its values; this read starts again with an empty one.
    EXPECT_FALSE(Prefs::HasKey("k"));
}

}  // namespace
