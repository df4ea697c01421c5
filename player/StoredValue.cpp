/*
 * Looks up a preference through one shared template. The three public functions choose the type
 * and the word that names it in the warning, while Read does the lookup, the type check and the
 * fallback.
 */
#include "player/StoredValue.h"

#include <optional>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace stored_value {

namespace {

template <class T>
T Read(std::string_view key, T fallback, std::string_view reader, const char* wanted) {
    std::optional<engine::PrefValue> value = engine::Prefs::Get(key);
    if (!value) return fallback;
    // The match is exact and nothing is converted: an int 3 read through Float gives the fallback
    // and a warning, not 3.0.
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    engine::Log::Warning(reader, ": stored \"", key, "\" is a ", engine::TypeName(*value), ", not a ", wanted,
                         "; ", engine::ToText(engine::PrefValue(fallback)), " is used");
    return fallback;
}

}  // namespace

int Int(std::string_view key, int fallback, std::string_view reader) { return Read<int>(key, fallback, reader, "int"); }

float Float(std::string_view key, float fallback, std::string_view reader) {
    return Read<float>(key, fallback, reader, "float");
}

std::string Text(std::string_view key, std::string_view fallback, std::string_view reader) {
    return Read<std::string>(key, std::string(fallback), reader, "text");
}

}  // namespace stored_value
