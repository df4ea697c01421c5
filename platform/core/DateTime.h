#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar instant in 100 ns ticks since 0001-01-01 00:00:00, with its kind. This is the date value the
// save format stores: as the decimal text of its 64-bit binary form, or as formatted date texts.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    std::int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    static DateTime MinValue() { return {0, DateKind::Unspecified}; }
    static DateTime MaxValue() { return {kMaxTicks, DateKind::Unspecified}; }
    // year 1..9999, month 1..12, day 1..31; out-of-range parts give no value.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, DateKind kind = DateKind::Unspecified);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day, same kind

    // Adds a span, keeping the kind; a result outside the representable range gives no value. Seconds are
    // rounded to the nearest tick.
    std::optional<DateTime> AddSeconds(double seconds) const;
    std::optional<DateTime> AddTicks(std::int64_t delta) const;
    double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }

    // The signed 64-bit binary form: ticks in the low 62 bits, the kind in the top two bits.
    std::int64_t ToBinary() const;
    // Binary data whose ticks are not a date gives MinValue (with the stored kind): the earliest instant is
    // the fallback the save format uses for unreadable dates. TryFromBinary tells the two apart.
    static DateTime FromBinary(std::int64_t binary);
    // Decimal text of the binary form, and back; text that does not parse gives no value.
    std::string ToBinaryText() const;
    static std::optional<DateTime> ParseBinaryText(std::string_view text);

    // A Local value's binary form holds its UTC ticks: the local offset is subtracted on the way in and added
    // back on the way out (wrapping within the 62-bit field near 0001-01-01, as the .NET form does). A date
    // value does not know the offset, so the forms above use 0 (Local ticks stored as they are); a caller
    // with a Clock passes clock.LocalOffsetMinutes() here. Utc and Unspecified ignore the offset.
    std::int64_t ToBinary(int localOffsetMinutes) const;
    // No value when the ticks do not make a date (beyond 9999-12-31, or off range once the offset is added).
    static std::optional<DateTime> TryFromBinary(std::int64_t binary, int localOffsetMinutes = 0);
    static std::optional<DateTime> ParseBinaryText(std::string_view text, int localOffsetMinutes);

    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    // "MM/dd/yyyy HH:mm:ss", culture-free; sub-second ticks are dropped. The parser is strict: two digits
    // for each field but four for the year, these separators, nothing around them, a real calendar date.
    std::string ToDateText() const;
    static std::optional<DateTime> ParseDateText(std::string_view text, DateKind kind = DateKind::Unspecified);
    // "yyyy-MM-ddTHH:mm:ssZ" (UTC) as the runner's --clock option takes it. ParseIso gives kind Utc and takes
    // nothing but that exact form. ToIso writes the "Z" only for a Utc value: local and unspecified times are
    // written without it rather than mislabelled.
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string ToIso() const;

    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

}  // namespace engine
