/*
 * Parses `key = value` text into a sorted map of service identifiers and answers lookups from it.
 * Loading from disk goes through the same parser as text in memory, and the path is kept as the
 * origin that warnings name. Unreadable files and bad lines are logged and passed over, so Has is
 * what tells a missing key from an empty value.
 */
#include "platform/services/ServiceConfig.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/services/DataPath.h"

namespace engine {

namespace service_keys {
std::string AttributionEvent(std::string_view eventName) { return Str(kAttributionEventPrefix, eventName); }
std::string Achievement(std::string_view name) { return Str(kAchievementPrefix, name); }
}  // namespace service_keys

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Service configuration '", file.string(), "' could not be read; every identifier is empty.");
        ServiceConfig empty;
        // Kept even for an empty configuration, so that later warnings about missing keys name the
        // file.
        empty.m_origin = file.string();
        return empty;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ServiceConfig ServiceConfig::LoadDefault() { return Load(DataPath("services.cfg")); }

ServiceConfig ServiceConfig::Parse(std::string_view text, std::string_view origin) {
    ServiceConfig config;
    config.m_origin = std::string(origin);
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a final newline `end` is npos and substr takes the rest, so the last line is
        // still parsed.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        // A line without '=' gets an empty key, as "= value" does, and both are skipped below.
        // That check also keeps `equals + 1` valid further on.
        const std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
        if (key.empty()) {
            Log::Warning(origin, ":", lineNumber, ": not a 'key = value' line; skipped.");
            continue;
        }
        // Only the first '=' splits: "a = b=c" stores "b=c" under "a". A line "a =" stores an
        // empty value, and Has is then true.
        auto [it, inserted] = config.m_values.insert_or_assign(std::string(key), std::string(Trim(line.substr(equals + 1))));
        if (!inserted) Log::Warning(origin, ":", lineNumber, ": '", key, "' given again; the last value holds.");
    }
    return config;
}

std::string ServiceConfig::Get(std::string_view key) const {
    if (auto it = m_values.find(key); it != m_values.end()) return it->second;
    Log::Warning("Service identifier '", key, "' is missing from ", m_origin.empty() ? "the configuration" : m_origin,
                 "; it is empty.");
    return {};
}

bool ServiceConfig::Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::vector<std::string> ServiceConfig::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
