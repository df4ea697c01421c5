/*
 * Converts between 100 ns tick counts and calendar fields, a signed 64-bit binary form, and two
 * fixed text layouts. Reading goes from ticks through a clamp and a cycle-by-cycle split into
 * year, month and day; building goes the other way, from checked fields to a day count and then to
 * ticks. The text parsers only extract digits and leave range and calendar checks to FromParts or
 * TryFromBinary, so bad input ends as an empty optional. FromBinary alone replaces a failed decode
 * with tick 0. Nothing here keeps mutable state, so calls need no particular order.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;  // first value past the 62-bit tick field
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;

// Entry m holds the days before month m + 1 in a common year. The thirteenth entry closes the
// table, so December's length is also a difference of neighbours: 365 - 334 = 31.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

std::int64_t DaysBeforeYear(int year) {
    // Only completed years count, so a leap day in `year` itself is left to the caller. For 1970,
    // y is 1969: 718685 + 492 - 19 + 4 = 719162 days.
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year, month, day, dayOfYear;  // dayOfYear 1-based
};

// Ticks outside the range (a hand-built value) are clamped so the fields are always a real date.
std::int64_t SafeTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

Civil ToCivil(std::int64_t ticks) {
    std::int64_t days = SafeTicks(ticks) / DateTime::kTicksPerDay;
    // Peel off 400-, 100-, 4- and 1-year cycles; the last year of the longer cycles is the leap one.
    std::int64_t n400 = days / 146097;
    // 146097 is 400 * 365 plus 97 leap days. From here on `days` is a zero-based remainder within
    // the current cycle.
    days %= 146097;
    // The cap matters on the last day of a 400-year cycle: day 146096 divided by 36524 is 4, which
    // would name a fifth century. With 3 the remainder is 36524, and the steps below reach 31
    // December of year 400.
    std::int64_t n100 = std::min<std::int64_t>(days / 36524, 3);
    days -= n100 * 36524;
    // No cap is needed here, as the remainder is at most 36524 and 36524 / 1461 is 24.
    std::int64_t n4 = days / 1461;
    days -= n4 * 1461;
    // The last day of a leap year needs the same cap: a remainder of 1460 gives 4, is held at 3,
    // and leaves day index 365.
    std::int64_t n1 = std::min<std::int64_t>(days / 365, 3);
    days -= n1 * 365;
    Civil c{};
    c.year = int(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    c.dayOfYear = int(days) + 1;
    bool leap = DateTime::IsLeapYear(c.year);
    int month = 1;
    while (month < 12) {
        // `before` counts the days ahead of month + 1, so the leap day already applies at month 2.
        // Day index 59 of a leap year stays below 60 and remains in February; line by line below,
        // 59 - 31 + 1 gives the 29th.
        int before = kDaysBeforeMonth[month] + (leap && month >= 2 ? 1 : 0);
        if (days < before) break;
        ++month;
    }
    c.month = month;
    c.day = int(days) - kDaysBeforeMonth[month - 1] - (leap && month > 2 ? 1 : 0) + 1;
    return c;
}

// Reads exactly `count` ASCII digits at `pos`; no value for anything else (signs, spaces included).
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
    // A field reaching past the end is refused whole, never read short. Callers ask for at most
    // four digits, so `value` cannot overflow.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Signed decimal 64-bit integer with optional surrounding white space and sign, as the save's integer texts
// are read; no value on anything else or on overflow.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::size_t i = 0, end = text.size();
    while (i < end && IsAsciiSpace(text[i])) ++i;
    while (end > i && IsAsciiSpace(text[end - 1])) --end;
    bool negative = false;
    // The index moves past either sign, but only once: a second sign, as in "+-5", fails the digit
    // test below.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Covers empty text, white space alone and a sign with no digits.
    if (i == end) return std::nullopt;
    // Accumulate as a negative number: its range is one larger, so INT64_MIN parses too.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = INT64_MIN;
    for (; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        int digit = c - '0';
        // Division truncates toward zero, which makes this the exact limit. With value
        // -922337203685477580, digit 8 passes and lands on INT64_MIN, while digit 9 is refused.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // INT64_MIN has no positive counterpart, so negating it would overflow.
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<DateTime> FromTicks(std::int64_t ticks, DateKind kind) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) return std::nullopt;
    return DateTime{ticks, kind};
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Runs after the month check, because DaysInMonth answers 0 for a bad month. This is where 30
    // February, or 29 February of a common year, is refused.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // The trailing - 1 turns the day of the month into a zero-based offset. For 1970-01-01 the sum
    // is 719162 days, which times kTicksPerDay equals kUnixEpochTicks.
    std::int64_t days = DaysBeforeYear(year) + kDaysBeforeMonth[month - 1] +
                        (month > 2 && IsLeapYear(year) ? 1 : 0) + day - 1;
    std::int64_t seconds = (std::int64_t(hour) * 60 + minute) * 60 + second;
    return DateTime{days * kTicksPerDay + seconds * kTicksPerSecond, kind};
}

int DateTime::Year() const { return ToCivil(ticks).year; }
int DateTime::Month() const { return ToCivil(ticks).month; }
int DateTime::Day() const { return ToCivil(ticks).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks).dayOfYear; }
int DateTime::Hour() const { return int(SafeTicks(ticks) % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return int(SafeTicks(ticks) % (3600 * kTicksPerSecond) / kTicksPerMinute); }
int DateTime::Second() const { return int(SafeTicks(ticks) % kTicksPerMinute / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return int((SafeTicks(ticks) / kTicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return {SafeTicks(ticks) - SafeTicks(ticks) % kTicksPerDay, kind}; }

std::optional<DateTime> DateTime::AddTicks(std::int64_t delta) const {
    // Written so that neither comparison can overflow: ticks is within 0..kMaxTicks.
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    if (delta > 0 && delta > kMaxTicks - ticks) return std::nullopt;
    if (delta < 0 && ticks + delta < 0) return std::nullopt;
    return DateTime{ticks + delta, kind};
}

std::optional<DateTime> DateTime::AddSeconds(double seconds) const {
    // NaN must be caught here: it compares false with everything, so it would slip through the
    // range test below and reach the cast.
    if (!std::isfinite(seconds)) return std::nullopt;
    double delta = std::round(seconds * double(kTicksPerSecond));
    // Any span longer than the whole range overflows; checking first keeps the cast to int64 defined.
    if (std::fabs(delta) > double(kMaxTicks)) return std::nullopt;
    // As a double, kMaxTicks rounds up by one tick, so a delta one past the range can still get
    // here. AddTicks does the exact integer check.
    return AddTicks(std::int64_t(delta));
}

std::int64_t DateTime::ToBinary() const { return ToBinary(0); }

std::int64_t DateTime::ToBinary(int localOffsetMinutes) const {
    std::uint64_t field = std::uint64_t(ticks) & kTicksMask;
    switch (kind) {
        case DateKind::Utc: return std::int64_t(field | kUtcFlag);
        case DateKind::Local: {
            // At offset 120, local 00:30 on the first day becomes -90 minutes and is stored 90
            // minutes below kTicksCeiling. TryFromBinary turns that back into -90, adds 120 and
            // returns 00:30.
            std::int64_t utc = SafeTicks(ticks) - std::int64_t(localOffsetMinutes) * kTicksPerMinute;
            // A UTC instant before 0001-01-01 (east of Greenwich on the first day) wraps to the top of the field.
            if (utc < 0) utc += kTicksCeiling;
            return std::int64_t((std::uint64_t(utc) & kTicksMask) | kLocalFlag);
        }
        case DateKind::Unspecified: break;
    }
    return std::int64_t(field);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t binary, int localOffsetMinutes) {
    std::uint64_t bits = std::uint64_t(binary);
    std::int64_t field = std::int64_t(bits & kTicksMask);
    if ((bits & kLocalFlag) == 0)
        return FromTicks(field, (bits & kUtcFlag) != 0 ? DateKind::Utc : DateKind::Unspecified);
    // Local (both top bits set marks an ambiguous daylight-saving hour, still local). The top day of the
    // field is where ToBinary put instants before the epoch.
    if (field > kTicksCeiling - kTicksPerDay) field -= kTicksCeiling;
    std::int64_t local = field + std::int64_t(localOffsetMinutes) * kTicksPerMinute;
    // Reached when the reading offset is smaller than the one used for writing. A stored -90
    // minutes read at offset 0 becomes 22:30 on the first day; anything still negative is refused
    // by FromTicks.
    if (local < 0) local += kTicksPerDay;
    return FromTicks(local, DateKind::Local);
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    if (auto value = TryFromBinary(binary)) return *value;
    std::uint64_t bits = std::uint64_t(binary);
    // The local flag is tested first, so a value with both top bits set falls back to Local, in
    // agreement with TryFromBinary.
    DateKind kind = (bits & kLocalFlag) ? DateKind::Local : (bits & kUtcFlag) ? DateKind::Utc : DateKind::Unspecified;
    return {0, kind};
}

std::string DateTime::ToBinaryText() const { return std::to_string(ToBinary()); }

std::optional<DateTime> DateTime::ParseBinaryText(std::string_view text) { return ParseBinaryText(text, 0); }

std::optional<DateTime> DateTime::ParseBinaryText(std::string_view text, int localOffsetMinutes) {
    auto binary = ParseInt64(text);
    if (!binary) return std::nullopt;
    return TryFromBinary(*binary, localOffsetMinutes);
}

std::string DateTime::ToDateText() const {
    Civil c = ToCivil(ticks);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                  Second());
    return buffer;
}

std::optional<DateTime> DateTime::ParseDateText(std::string_view text, DateKind kind) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // The length check above keeps these positions inside the text. Digits refuses signs and
    // padding, so a month written " 1" fails.
    auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    return FromParts(*year, *month, *day, *hour, *minute, *second, kind);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ssZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    return FromParts(*year, *month, *day, *hour, *minute, *second, DateKind::Utc);
}

std::string DateTime::ToIso() const {
    Civil c = ToCivil(ticks);
    char buffer[40];
    // Without the "Z" the text is 19 characters long, so ParseIso accepts back only what was
    // written from a Utc value.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%s", c.year, c.month, c.day, Hour(),
                  Minute(), Second(), kind == DateKind::Utc ? "Z" : "");
    return buffer;
}

}  // namespace engine
