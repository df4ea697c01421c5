/*
 * Converts between a stored value, its type, the type's word and a readable text. TypeName and
 * ParsePrefType must agree on the words, or a type that was written could not be read back.
 */
#include "platform/store/PrefValue.h"

#include <charconv>
#include <system_error>

namespace engine {

PrefType TypeOf(const PrefValue& value) {
    // The index follows the order of the alternatives in PrefValue, so reordering the variant
    // means changing these cases too.
    switch (value.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::Text;
    }
}

const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::Text: return "text";
    }
    return "?";
}

const char* TypeName(const PrefValue& value) { return TypeName(TypeOf(value)); }

// The match is exact and case-sensitive: "Int" gives nullopt.
std::optional<PrefType> ParsePrefType(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "text") return PrefType::Text;
    return std::nullopt;
}

std::string ToText(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    char buffer[64];
    std::to_chars_result result = std::holds_alternative<int>(value)
                                      ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value))
                                      : std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    if (result.ec != std::errc()) return "?";
    // to_chars writes no terminating zero, so the end comes from result.ptr. The float overload
    // keeps 0.1f as "0.1" rather than the longer digits of its double value.
    return std::string(buffer, result.ptr);
}

}  // namespace engine
