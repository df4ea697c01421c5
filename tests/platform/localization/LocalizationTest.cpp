/*
 * Writes two small phrase tables to a temporary folder, points Localization at it and checks
 * lookup, language choice and parsing against known text. The fixture's constructor resets the
 * settings store, writes the files and then sets the folder; the destructor removes the folder and
 * resets the store again, since both outlive a single test. The current language is read back from
 * the store, so tests that change it go through Prefs as well. The last test uses no fixture and
 * parses the tables in the data folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/localization/Localization.h"
#include "platform/services/DataPath.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An engine with a fresh settings store and a folder of two small tables.
struct LocalizationTest : testing_support::EngineTest {
    // Removed with its whole content by the destructor, so nothing else may be kept in it.
    std::filesystem::path folder;

    LocalizationTest() {
        Prefs::Use(nullptr);
        // mkdtemp overwrites the six X characters in place, so it needs this writable string and
        // not a temporary.
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-loc-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        // The phrases cover a comment line, a CRLF ending and escapes. In the last one the file
        // holds a backslash and an n, which the lookup must turn into a real line break.
        Write("English.txt",
              "# comment\n"
              "LoadingScreen/Loading\tLoading...\n"
              "LoadingScreen/Tap to Continue\tTap to continue\r\n"
              "Two lines\tFirst\\nSecond\\\\end\n");
        // The three leading bytes are the UTF-8 byte order mark. Left in place they would become
        // part of the first key, and the German lookup below would miss.
        Write("Deutsch.txt", "\xEF\xBB\xBFLoadingScreen/Loading\tLädt...\n");
        Localization::SetFolder(folder);
    }
    ~LocalizationTest() override {
        // With an error_code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        Prefs::Use(nullptr);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }
};

}  // namespace

TEST_F(LocalizationTest, PhrasesOfTheCurrentLanguageAndTheKeyWhenMissing) {
    LogCapture log;
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetPhrase("LoadingScreen/Loading"), "Loading...");
    EXPECT_EQ(Localization::GetPhrase("LoadingScreen/Tap to Continue"), "Tap to continue");
    EXPECT_EQ(Localization::GetPhrase("Two lines"), "First\nSecond\\end");
    EXPECT_EQ(Localization::GetPhrase("NewGameButton"), "NewGameButton");
    EXPECT_EQ(Localization::GetPhrase("NewGameButton"), "NewGameButton");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // a missing key is reported once

    ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(Localization::GetPhrase("LoadingScreen/Loading"), "Lädt...");
    // Not in the German table: the key, not the English phrase.
    EXPECT_EQ(Localization::GetPhrase("LoadingScreen/Tap to Continue"), "LoadingScreen/Tap to Continue");
    // English comes first although Deutsch sorts before it.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Deutsch"}));
}

TEST_F(LocalizationTest, TheLanguageIsStoredAndABadStoredOneFallsBackToEnglish) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* current;
    };
    const Case cases[] = {{nullptr, "English"}, {"Deutsch", "Deutsch"}, {"Klingon", "English"}, {"../English", "English"}};
    for (const auto& c : cases) {
        // Each case needs an empty store, or the nullptr case would see a language left by an
        // earlier one.
        Prefs::Use(nullptr);
        if (c.stored) Prefs::SetString(Localization::kStoredLanguageKey, c.stored);
        Localization::SetFolder(folder);  // forgets the language read before
        EXPECT_EQ(Localization::CurrentLanguage(), c.current) << (c.stored ? c.stored : "(none)");
    }

    // A refused language must leave the current one as it was.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(Prefs::GetString(Localization::kStoredLanguageKey), "Deutsch");
}

TEST_F(LocalizationTest, MalformedLinesAreSkippedAndARepeatedKeyKeepsTheLastPhrase) {
    LogCapture log;
    // Four lines follow the first: one without a tab, one with an empty key and one repeating
    // "good" give the three warnings; only the repeated key changes the table.
    auto table = Localization::ParseTable("good\tyes\nno tab here\n\tno key\ngood\tagain\n", "test");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table["good"], "again");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(LocalizationData, TheShippedTablesParseCleanlyWithEnglishAmongThem) {
    const auto folder = DataPath("localization");
    ASSERT_TRUE(std::filesystem::exists(folder / "English.txt")) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Created inside the loop so that the count belongs to this file alone.
        LogCapture log;
        Localization::ParseTable(text, entry.path().string());
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << entry.path();
    }
}
