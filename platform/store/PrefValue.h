#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored setting. The alternatives are the only types the store keeps: a 32-bit integer, a 32-bit float
// and a UTF-8 text.
using PrefValue = std::variant<int, float, std::string>;

enum class PrefType { Int, Float, Text };

PrefType TypeOf(const PrefValue& value);

// "int", "float" or "text": the words the save file and the runner use.
const char* TypeName(PrefType type);
const char* TypeName(const PrefValue& value);
std::optional<PrefType> ParsePrefType(std::string_view name);

// The value as a person reads it, independent of the locale; floats in their shortest exact form.
std::string ToText(const PrefValue& value);

}  // namespace engine
