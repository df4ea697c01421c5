/*
 * Looks up phrases by key in per-language text tables that are loaded on first use and cached in
 * the engine's LocalizationTables. GetPhrase settles the current language first, from the cached
 * value, then the settings store, then the default, and searches that language's table. Changing
 * the folder drops all cached state, so the next call starts afresh.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/services/DataPath.h"
#include "platform/store/Prefs.h"

namespace engine {

namespace {

LocalizationTables& Tables() {
    auto& t = Engine::Current().System<LocalizationTables>();
    // The default folder is filled in on first access, so code that needs the folder must come
    // through here.
    if (t.folder.empty()) t.folder = DataPath("localization");
    return t;
}

std::filesystem::path TablePath(const LocalizationTables& t, std::string_view language) {
    return t.folder / (std::string(language) + ".txt");
}

// A language name becomes a file name: keep it to one plain path element.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string Unescape(std::string_view phrase) {
    std::string out;
    out.reserve(phrase.size());
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        char c = phrase[i];
        // An unknown escape or a lone backslash at the end is kept as written. Pairs are consumed
        // together, so two backslashes followed by n give one backslash and an n, not a line
        // break.
        if (c == '\\' && i + 1 < phrase.size()) {
            char n = phrase[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const std::map<std::string, std::string, std::less<>>* Table(LocalizationTables& t, std::string_view language) {
    // A loaded table is served from memory, and later edits to its file are not seen until
    // SetFolder clears the cache. Failed lookups are not cached, so a file added later is found.
    // The returned pointer stays valid until that clear, since map nodes do not move.
    if (auto it = t.loaded.find(language); it != t.loaded.end()) return &it->second;
    if (!IsPlainName(language)) return nullptr;
    std::ifstream file(TablePath(t, language), std::ios::binary);
    if (!file) return nullptr;
    std::ostringstream text;
    text << file.rdbuf();
    std::string source = TablePath(t, language).string();
    auto [it, inserted] = t.loaded.emplace(std::string(language), Localization::ParseTable(text.str(), source));
    return &it->second;
}

}  // namespace

std::map<std::string, std::string, std::less<>> Localization::ParseTable(std::string_view text,
                                                                        std::string_view source) {
    std::map<std::string, std::string, std::less<>> table;
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // The file is read in binary mode, so Windows line endings still carry their carriage
        // return here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t tab = line.find('\t');
        // The first tab ends the key, which must not be empty; further tabs belong to the phrase,
        // and the phrase may be empty.
        if (tab == std::string_view::npos || tab == 0) {
            Log::Warning("Localization: ", source, " line ", lineNumber, " has no key and tab; skipped");
            continue;
        }
        std::string key(line.substr(0, tab));
        std::string phrase = Unescape(line.substr(tab + 1));
        auto [it, inserted] = table.emplace(key, phrase);
        if (!inserted) {
            Log::Warning("Localization: ", source, " line ", lineNumber, " repeats the key \"", key,
                         "\"; the later phrase is kept");
            it->second = std::move(phrase);
        }
    }
    return table;
}

void Localization::SetFolder(const std::filesystem::path& folder) {
    auto& t = Engine::Current().System<LocalizationTables>();
    t.folder = folder.empty() ? DataPath("localization") : folder;
    t.loaded.clear();
    t.missingReported.clear();
    // Makes CurrentLanguage check the stored choice again, since the new folder may hold other
    // tables.
    t.current.reset();
}

std::vector<std::string> Localization::Languages() {
    auto& t = Tables();
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads do not throw on file system errors: a missing folder gives an empty
    // list, and an error midway ends the scan with the names found so far.
    for (std::filesystem::directory_iterator it(t.folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".txt") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // When exactly one of the two is the default language it sorts first; otherwise plain byte
        // order decides.
        if ((a == kDefaultLanguage) != (b == kDefaultLanguage)) return a == kDefaultLanguage;
        return a < b;
    });
    return names;
}

bool Localization::HasLanguage(std::string_view language) { return Table(Tables(), language) != nullptr; }

std::optional<std::string> Localization::ReadStoredLanguage() {
    if (!Prefs::HasKey(kStoredLanguageKey)) return std::nullopt;
    return Prefs::GetString(kStoredLanguageKey);
}

void Localization::WriteStoredLanguage(std::string_view language) { Prefs::SetString(kStoredLanguageKey, language); }

std::string Localization::CurrentLanguage() {
    auto& t = Tables();
    if (!t.current) {
        auto stored = ReadStoredLanguage();
        if (stored && Table(t, *stored)) {
            t.current = *stored;
        } else {
            if (stored)
                Log::Warning("Localization: the stored language \"", *stored, "\" has no table; ", kDefaultLanguage,
                             " is used");
            // The fallback is cached but not written to the store, so the player's stored choice
            // survives a missing table.
            t.current = std::string(kDefaultLanguage);
        }
    }
    return *t.current;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    auto& t = Tables();
    // Checked before anything changes, so a refused language leaves both the cached and the stored
    // value alone.
    if (!Table(t, language)) {
        Log::Warning("Localization: no table for the language \"", language, "\"; the language stays ",
                     CurrentLanguage());
        return false;
    }
    t.current = std::string(language);
    WriteStoredLanguage(language);
    return true;
}

std::string Localization::GetPhrase(std::string_view key) {
    auto& t = Tables();
    std::string language = CurrentLanguage();
    // The default language may itself lack a table; then every key falls through to the warning
    // and is returned as its own phrase.
    if (const auto* table = Table(t, language))
        if (auto it = table->find(key); it != table->end()) return it->second;
    // Pairs language and key, so a missing phrase is warned about once per language rather than on
    // each call.
    std::string id = language + "\t" + std::string(key);
    if (t.missingReported.emplace(id, true).second)
        Log::Warning("Localization: no ", language, " phrase for \"", key, "\"");
    return std::string(key);
}

}  // namespace engine
