/*
 * Reads and writes instants as text in the preferences and formats seconds for countdowns. Read
 * turns a missing or unreadable text into the minimum date and logs which of the two it was, so
 * callers get a date either way and need no error path.
 */
#include "world/StoredEndTime.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace stored_end_time {

namespace {

// What is wrong with the text, or nothing with the instant it names.
std::string Problem(std::string_view text, engine::DateTime& instant) {
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, binary);
    if (error == std::errc::result_out_of_range) return "the number is beyond 64 bits";
    // Parsing stops without an error at the first character that is no digit, so "12x" yields 12;
    // comparing `stop` with the end rejects such text.
    if (error != std::errc() || stop != end) return "not a whole number";
    auto parsed = engine::DateTime::TryFromBinary(binary);
    if (!parsed) return "the number names no date";
    instant = *parsed;
    return {};
}

}  // namespace

engine::DateTime Read(std::string_view key, const Messages& messages) {
    // A key stored as another type reads as an empty text, the same as a missing one.
    const std::string text = engine::Prefs::GetString(key);
    if (text.empty()) {
        engine::Log::Warning(messages.missing);
        return engine::DateTime::MinValue();
    }
    engine::DateTime instant;
    const std::string problem = Problem(text, instant);
    if (!problem.empty()) {
        engine::Log::Error(messages.unreadable, ": ", text, ". Error: ", problem);
        return engine::DateTime::MinValue();
    }
    return instant;
}

engine::DateTime Read(std::string_view key) {
    return Read(key, {engine::Str("No saved end time under ", key), engine::Str("Invalid DateTime format for ", key)});
}

void Write(std::string_view key, const engine::DateTime& instant) {
    engine::Prefs::SetString(key, instant.ToBinaryText());
}

std::string Countdown(double seconds) {
    // The cast drops the fraction and the absolute value the sign: -61.9 shows as 00:01:01.
    const long long whole = std::llabs((long long)seconds);
    char text[16];
    // Hours wrap at 24 and whole days are left out, so 90,061 seconds show as 01:01:01; the text
    // thus stays at eight characters, within the buffer.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace stored_end_time
