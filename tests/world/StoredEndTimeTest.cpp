/*
 * Checks how an end time is saved to and read from the preferences as text, and how remaining
 * seconds are shown. Good text must give back the same instant; missing or bad text must give the
 * earliest instant, a log entry and an unchanged save.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "world/StoredEndTime.h"

namespace {

using engine::Prefs;

class StoredEndTimeTest : public ::testing::Test {
protected:
    // Each test gets an empty store in memory, so no key carries over from another test or from a
    // real save.
    StoredEndTimeTest() { Prefs::Use(std::make_shared<engine::MemoryStore>()); }
    ~StoredEndTimeTest() override { Prefs::Use(nullptr); }
};

TEST_F(StoredEndTimeTest, AWrittenInstantReadsBack) {
    const engine::DateTime at = *engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7, engine::DateKind::Utc);
    stored_end_time::Write("End", at);
    EXPECT_EQ(Prefs::GetString("End"), at.ToBinaryText());
    EXPECT_EQ(stored_end_time::Read("End"), at);
}

// Whatever is wrong with the text, the timer counts as run out and the log says why; the save is untouched.
TEST_F(StoredEndTimeTest, BadTextReadsAsTheEarliestInstantWithAMessage) {
    // One bad save: how to store it, and the level and part of the message expected. Absent, empty
    // or non-text values are warnings; unreadable text is an error.
    struct Case {
        const char* name;
        std::function<void()> store;
        engine::LogLevel level;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", [] {}, engine::LogLevel::Warning, "missing one"},
        {"empty", [] { Prefs::SetString("End", ""); }, engine::LogLevel::Warning, "missing one"},
        {"a number stored as a number", [] { Prefs::SetInt("End", 5); }, engine::LogLevel::Warning, "missing one"},
        {"words", [] { Prefs::SetString("End", "tomorrow"); }, engine::LogLevel::Error,
         "bad one: tomorrow. Error: not a whole number"},
        {"trailing", [] { Prefs::SetString("End", "123 "); }, engine::LogLevel::Error, "Error: not a whole number"},
        {"too long", [] { Prefs::SetString("End", "123456789012345678901234"); }, engine::LogLevel::Error,
         "Error: the number is beyond 64 bits"},
        {"no date", [] { Prefs::SetString("End", "4611686018427387903"); }, engine::LogLevel::Error,
         "Error: the number names no date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's value has to go first, or "missing" would find it.
        Prefs::DeleteAll();
        c.store();
        // Taken after the bad value is stored, so the comparison shows that reading neither
        // repairs nor deletes it.
        const auto before = Prefs::Entries();
        engine::LogCapture log;
        EXPECT_EQ(stored_end_time::Read("End", {"missing one", "bad one"}), engine::DateTime::MinValue());
        EXPECT_TRUE(log.Contains(c.level, c.logged));
        EXPECT_EQ(Prefs::Entries(), before);
    }
}

TEST_F(StoredEndTimeTest, CountdownsShowHoursMinutesAndSecondsWithoutDays) {
    // Fractions are cut, not rounded. 86400 + 3661 loses its whole day and leaves one hour, one
    // minute and one second; a negative time shows its size without the sign.
    EXPECT_EQ(stored_end_time::Countdown(330), "00:05:30");
    EXPECT_EQ(stored_end_time::Countdown(330.9), "00:05:30");
    EXPECT_EQ(stored_end_time::Countdown(86400 + 3661), "01:01:01");
    EXPECT_EQ(stored_end_time::Countdown(-61), "00:01:01");
}

}  // namespace
