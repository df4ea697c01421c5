/*
 * Implements the typed reads on top of the virtual Find, so each store supplies only the look-up.
 * Types must match exactly, with no conversion: an int 3 read through GetFloat gives the fallback,
 * not 3.0.
 */
#include "platform/store/SettingsBackend.h"

namespace engine {

int SettingsBackend::GetInt(std::string_view key, int fallback) const {
    const PrefValue* value = Find(key);
    const int* typed = value ? std::get_if<int>(value) : nullptr;
    return typed ? *typed : fallback;
}

float SettingsBackend::GetFloat(std::string_view key, float fallback) const {
    const PrefValue* value = Find(key);
    const float* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : fallback;
}

std::string SettingsBackend::GetString(std::string_view key, std::string_view fallback) const {
    const PrefValue* value = Find(key);
    const std::string* typed = value ? std::get_if<std::string>(value) : nullptr;
    // Returns a copy, which stays valid after later writes, unlike the pointer from Find.
    return typed ? *typed : std::string(fallback);
}

}  // namespace engine
