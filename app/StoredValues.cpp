/*
 * The readers share one path: look the key up, return the fallback quietly if nothing is stored,
 * return the value if the variant holds a usable type, and otherwise warn and return the fallback.
 * The owner text serves only to name the caller in that warning.
 */
#include "app/StoredValues.h"

#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace stored_values {

// A stored float is not converted, even a whole one: 3.0 gives the fallback.
int Int(std::string_view owner, std::string_view key, int fallback) {
    auto stored = engine::Prefs::Get(key);
    if (!stored) return fallback;
    if (const int* value = std::get_if<int>(&*stored)) return *value;
    engine::Log::Warning(owner, ": stored \"", key, "\" ", engine::ToText(*stored), " is not a whole number; ",
                         fallback, " is used");
    return fallback;
}

// Both bounds are included: for 1 to 5, a stored 5 is returned and a 6 gives the fallback. The
// fallback itself is not checked against the range.
int IntInRange(std::string_view owner, std::string_view key, int fallback, int min, int max) {
    auto stored = engine::Prefs::Get(key);
    if (!stored) return fallback;
    const int* value = std::get_if<int>(&*stored);
    if (value && *value >= min && *value <= max) return *value;
    engine::Log::Warning(owner, ": stored \"", key, "\" ", engine::ToText(*stored), " is not a value from ", min,
                         " to ", max, "; ", fallback, " is used");
    return fallback;
}

// Integers beyond 2^24 may lose precision here: 16777217 comes back as 16777216.
float Float(std::string_view owner, std::string_view key, float fallback) {
    auto stored = engine::Prefs::Get(key);
    if (!stored) return fallback;
    if (const float* value = std::get_if<float>(&*stored)) return *value;
    if (const int* whole = std::get_if<int>(&*stored)) return float(*whole);
    engine::Log::Warning(owner, ": stored \"", key, "\" ", engine::ToText(*stored), " is not a number; ", fallback,
                         " is used");
    return fallback;
}

// A stored empty text counts as a value and is returned as it is.
std::string Text(std::string_view owner, std::string_view key, std::string_view fallback) {
    auto stored = engine::Prefs::Get(key);
    if (!stored) return std::string(fallback);
    if (const std::string* value = std::get_if<std::string>(&*stored)) return *value;
    engine::Log::Warning(owner, ": stored \"", key, "\" ", engine::ToText(*stored), " is not a text; \"", fallback,
                         "\" is used");
    return std::string(fallback);
}

}  // namespace stored_values
