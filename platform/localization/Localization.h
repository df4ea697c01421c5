#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// The phrase tables: one file per language in the data folder's "localization" folder, named after the
// language ("English.txt"). Each line is a key, a tab and the phrase; "\n", "\t" and "\\" in a phrase stand for a
// line break, a tab and a backslash; blank lines and lines starting with '#' are skipped. A key that appears
// twice keeps its last phrase (so a table can be extended by appending).
class LocalizationTables final : public EngineSystem {
public:
    std::filesystem::path folder;
    std::optional<std::string> current;  // read from the store on first use
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> loaded;
    std::map<std::string, bool, std::less<>> missingReported;
};

class Localization {
public:
    // Where the current language is kept in the settings store.
    static constexpr std::string_view kStoredLanguageKey = "LocalizationCurrentLanguage";
    static constexpr std::string_view kDefaultLanguage = "English";

    // The phrase of the key in the current language; the key itself when the language has no such phrase.
    static std::string GetPhrase(std::string_view key);
    // The stored language when it has a table, else English.
    static std::string CurrentLanguage();
    // Makes the language current and stores it; a language without a table is refused (false, a warning).
    static bool SetCurrentLanguage(std::string_view language);
    // The languages with a table, English first, then by name.
    static std::vector<std::string> Languages();
    static bool HasLanguage(std::string_view language);

    // The folder of the tables (tests); empty goes back to the data folder's.
    static void SetFolder(const std::filesystem::path& folder);
    // Parses one table's text; malformed lines are skipped with a warning naming `source`.
    static std::map<std::string, std::string, std::less<>> ParseTable(std::string_view text, std::string_view source);

    // The one place the current language is read from and written to the settings store.
    static std::optional<std::string> ReadStoredLanguage();
    static void WriteStoredLanguage(std::string_view language);
};

}  // namespace engine
