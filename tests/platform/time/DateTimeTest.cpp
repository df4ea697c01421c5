/*
 * Checks a date value, a count of 100-nanosecond ticks from 0001-01-01 with a kind beside it,
 * through the forms it converts to and from: calendar fields, a 64-bit binary number, that number
 * as text, a month-first date text and an ISO text. The round trips compare the written form with
 * a literal, then read it back and compare ticks and kind separately. Parsers and additions report
 * failure as an empty optional, which the rejection tests look for at the edges of each range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/DateTime.h"

using engine::DateKind;
using engine::DateTime;

namespace {

// An impossible date is recorded as a failure with its parts, and the test then goes on with a
// default value, so a typing error in a table shows up as a message and not as a read of an empty
// optional.
DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, DateKind kind = DateKind::Unspecified) {
    auto value = DateTime::FromParts(y, mo, d, h, mi, s, kind);
    EXPECT_TRUE(value.has_value()) << y << "-" << mo << "-" << d;
    return value.value_or(DateTime{});
}

// 739616 whole days of 864e9 ticks (and 1970-01-01 + 20454 days); 639027648000000000 would be 08:00 the day before.
constexpr std::int64_t kNewYear2026 = 639'028'224'000'000'000;

}  // namespace

TEST(DateTime, KnownTicks) {
    EXPECT_EQ(Make(2026, 1, 1).ticks, kNewYear2026);
    EXPECT_EQ(Make(1970, 1, 1).ticks, DateTime::kUnixEpochTicks);
    EXPECT_EQ(Make(1, 1, 1).ticks, 0);
    // The largest value is the last tick of this second, so the whole second lies 9,999,999 ticks
    // below it.
    EXPECT_EQ(Make(9999, 12, 31, 23, 59, 59).ticks, DateTime::kMaxTicks - (DateTime::kTicksPerSecond - 1));
    EXPECT_EQ(Make(2000, 3, 1).ticks - Make(2000, 2, 28).ticks, 2 * DateTime::kTicksPerDay);  // 2000 is leap
    EXPECT_EQ(Make(1900, 3, 1).ticks - Make(1900, 2, 28).ticks, DateTime::kTicksPerDay);      // 1900 is not
}

TEST(DateTime, CalendarFieldsRoundTrip) {
    struct Case {
        // dayOfWeek is 1 for Monday and 5 for Friday. dayOfYear starts at 1, so 1 March is 31 + 29
        // + 1 = 61 in a leap year and 60 in another.
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},             // a Monday
        {1970, 1, 1, 0, 0, 0, 4, 1},          // a Thursday
        {2024, 2, 29, 12, 30, 45, 4, 60},     // leap day
        {2024, 12, 31, 23, 59, 59, 2, 366},
        {2025, 12, 31, 8, 0, 1, 3, 365},
        {2026, 1, 1, 0, 0, 0, 4, 1},
        {2000, 3, 1, 1, 2, 3, 3, 61},
        {2100, 3, 1, 0, 0, 0, 1, 60},         // 2100 is not leap
        {9999, 12, 31, 23, 59, 59, 5, 365},
    };
    for (const Case& c : cases) {
        DateTime d = Make(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Minute(), c.minute);
        EXPECT_EQ(d.Second(), c.second);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek) << d.ToIso();
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear) << d.ToIso();
        EXPECT_EQ(d.Date().ticks, Make(c.year, c.month, c.day).ticks);
    }
}

TEST(DateTime, EveryDayOfALeapCycleRoundTrips) {
    // Walks 400 years day by day around the century boundaries that calendar code gets wrong.
    int year = 1600, month = 1, day = 1;
    // Two independent counts run side by side: days turns into ticks for the value under test,
    // while year, month and day are stepped by hand as the expected date. The loop runs to the end
    // of 2000, so it includes both 1900, which is not leap, and 2000, which is.
    for (std::int64_t days = Make(1600, 1, 1).ticks / DateTime::kTicksPerDay; year < 2001; ++days) {
        DateTime d{days * DateTime::kTicksPerDay, DateKind::Unspecified};
        // ASSERT ends the test at the first wrong day; after one slip the rest of some 146,000
        // days could fail as well.
        ASSERT_EQ(d.Year(), year);
        ASSERT_EQ(d.Month(), month);
        ASSERT_EQ(d.Day(), day);
        // The month length is asked for before the month moves on, so it belongs to the day just
        // checked.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
}

TEST(DateTime, FromPartsRejectsImpossibleDates) {
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2026, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(2026, 0, 1));
    EXPECT_FALSE(DateTime::FromParts(2026, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2026, 4, 31));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 60));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 0, -1));
}

TEST(DateTime, BinaryFormCarriesTheKind) {
    struct Case {
        DateTime value;
        // The top two bits hold the kind and the lower 62 the ticks. Local sets the sign bit,
        // which is why its number is negative.
        std::int64_t binary;
    };
    const Case cases[] = {
        {{kNewYear2026, DateKind::Unspecified}, kNewYear2026},
        {{kNewYear2026, DateKind::Utc}, 5'250'714'242'427'387'904},       // ticks | 0x4000000000000000
        {{kNewYear2026, DateKind::Local}, -8'584'343'812'854'775'808},    // ticks | 0x8000000000000000
        {{0, DateKind::Utc}, 0x4000'0000'0000'0000},
        {{DateTime::kMaxTicks, DateKind::Unspecified}, DateTime::kMaxTicks},
        {{DateTime::kMaxTicks, DateKind::Utc}, DateTime::kMaxTicks | 0x4000'0000'0000'0000},
    };
    for (const Case& c : cases) {
        // With no offset given, the ticks of a local value go into the number unchanged.
        EXPECT_EQ(c.value.ToBinary(), c.binary);
        DateTime back = DateTime::FromBinary(c.binary);
        EXPECT_EQ(back.ticks, c.value.ticks);
        EXPECT_EQ(back.kind, c.value.kind);
        auto parsed = DateTime::ParseBinaryText(c.value.ToBinaryText());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ticks, c.value.ticks);
        EXPECT_EQ(parsed->kind, c.value.kind);
    }
    const DateTime utc{kNewYear2026, DateKind::Utc};
    EXPECT_EQ(utc.ToBinaryText(), "5250714242427387904");
}

TEST(DateTime, LocalBinaryHoldsUtcTicks) {
    const std::int64_t hour = 3600 * DateTime::kTicksPerSecond;
    DateTime local{kNewYear2026 + 9 * hour, DateKind::Local};  // 09:00 at UTC+2
    // The offset is in minutes: 09:00 less 120 minutes is stored as 07:00 UTC, and reading with
    // the same 120 gives 09:00 again. Reading with -300 gives 02:00.
    std::int64_t binary = local.ToBinary(120);
    // The flag does not fit a signed 64-bit number, so the OR is done unsigned and the result cast
    // back.
    EXPECT_EQ(binary, std::int64_t(std::uint64_t(kNewYear2026 + 7 * hour) | 0x8000'0000'0000'0000ull));
    auto back = DateTime::TryFromBinary(binary, 120);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks, local.ticks);
    EXPECT_EQ(back->kind, DateKind::Local);
    // Read where the offset is different, the same instant shows that zone's local time.
    EXPECT_EQ(DateTime::TryFromBinary(binary, -300)->ticks, kNewYear2026 + 2 * hour);
    // Both top bits set (an ambiguous daylight-saving hour) still reads as local.
    EXPECT_EQ(DateTime::FromBinary(std::int64_t(std::uint64_t(kNewYear2026) | 0xC000'0000'0000'0000ull)).kind,
              DateKind::Local);

    // East of Greenwich on 0001-01-01 the UTC instant is before the epoch: it wraps and comes back.
    DateTime early{hour, DateKind::Local};
    std::int64_t wrapped = early.ToBinary(180);
    // 01:00 less three hours is two hours before tick 0. The mask drops the two kind bits, and
    // what is left is -2 hours counted modulo 2^62, a number far above the largest date.
    EXPECT_EQ(std::uint64_t(wrapped) & 0x3FFF'FFFF'FFFF'FFFFull, std::uint64_t(0x4000'0000'0000'0000 - 2 * hour));
    auto earlyBack = DateTime::TryFromBinary(wrapped, 180);
    ASSERT_TRUE(earlyBack);
    // Reading has to take such a large local count as negative before it adds the offset: -2 hours
    // + 3 hours = 01:00. A range check made on the stored bits alone would refuse it.
    EXPECT_EQ(earlyBack->ticks, hour);
}

TEST(DateTime, BinaryTextThatIsNotADate) {
    // Three kinds of bad input: text that is no plain decimal integer, integers that do not fit 64
    // bits, and integers that fit but whose lower 62 bits exceed the largest tick count.
    const char* const texts[] = {
        "", " ", "-", "+", "abc", "12a", "1.5", "1e9", "0x10", "١٢",
        "9223372036854775808",     // one past the largest 64-bit value
        "-9223372036854775809",
        "3155378976000000000",     // Unspecified, one tick past 9999-12-31 23:59:59.9999999
        "7767064994427387904",     // Utc flag with ticks past the range
        "4611686018427387903",     // all 62 tick bits set
        "12 34",
    };
    for (const char* text : texts) EXPECT_FALSE(DateTime::ParseBinaryText(text)) << '"' << text << '"';
    // FromBinary has no "no value": out-of-range data falls back to the earliest instant.
    DateTime fallback = DateTime::FromBinary(std::int64_t(7'767'064'994'427'387'904));
    // The number is 2^62 plus 3155378976000000000, one tick past the range. The ticks fall back to
    // 0, but the kind is still taken from the flag bits.
    EXPECT_EQ(fallback.ticks, 0);
    EXPECT_EQ(fallback.kind, DateKind::Utc);
    // Integer text as the save's reader accepts it: surrounding white space and an explicit sign.
    EXPECT_EQ(DateTime::ParseBinaryText(" +639028224000000000\n")->ticks, kNewYear2026);
    // The smallest 64-bit value is valid: it is the Local bit alone, with zero ticks.
    EXPECT_EQ(DateTime::ParseBinaryText("-9223372036854775808")->kind, DateKind::Local);
}

TEST(DateTime, DateTextRoundTrip) {
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {Make(2026, 1, 1), "01/01/2026 00:00:00"},
        {Make(2024, 2, 29, 13, 5, 9), "02/29/2024 13:05:09"},
        {Make(1, 1, 1), "01/01/0001 00:00:00"},
        {Make(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToDateText(), c.text);
        // The text carries no kind, so the caller supplies it. The table values are Unspecified,
        // and the parsed ones must come out as Utc.
        auto parsed = DateTime::ParseDateText(c.text, DateKind::Utc);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ticks, c.value.ticks);
        EXPECT_EQ(parsed->kind, DateKind::Utc);
    }
    // Sub-second ticks are not part of the text.
    const DateTime almostNext{kNewYear2026 + 9'999'999, DateKind::Utc};
    // The fraction is cut off, not rounded: one tick more would make the text end in 00:00:01.
    EXPECT_EQ(almostNext.ToDateText(), "01/01/2026 00:00:00");
}

TEST(DateTime, DateTextParseIsStrict) {
    // Each field has a fixed width and fixed separators, 19 characters in total. Unlike the binary
    // text, white space around it and a sign are refused, and so are a day that its month does not
    // have and hour 24.
    const char* const texts[] = {
        "13/01/2026 00:00:00", "00/01/2026 00:00:00", "01/32/2026 00:00:00", "02/30/2024 00:00:00",
        "02/29/2025 00:00:00", "04/31/2026 00:00:00", "01/01/0000 00:00:00", "01/01/2026 24:00:00",
        "01/01/2026 00:60:00", "01/01/2026 00:00:60", "1/01/2026 00:00:00",  "01/01/26 00:00:00",
        "01-01-2026 00:00:00", "01/01/2026T00:00:00", "01/01/2026 00:00:00 ", " 01/01/2026 00:00:00",
        "01/01/2026 00:00",    "+1/01/2026 00:00:00", "01/01/2026 0a:00:00", "",
    };
    for (const char* text : texts) EXPECT_FALSE(DateTime::ParseDateText(text)) << '"' << text << '"';
}

TEST(DateTime, IsoForm) {
    auto start = DateTime::ParseIso("2026-01-01T00:00:00Z");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->ticks, kNewYear2026);
    EXPECT_EQ(start->kind, DateKind::Utc);
    EXPECT_EQ(Make(2024, 2, 29, 7, 8, 9, DateKind::Utc).ToIso(), "2024-02-29T07:08:09Z");
    EXPECT_EQ(DateTime::ParseIso("2024-02-29T07:08:09Z")->ToIso(), "2024-02-29T07:08:09Z");
    // A local time is not labelled as UTC.
    EXPECT_EQ(Make(2024, 2, 29, 7, 8, 9, DateKind::Local).ToIso(), "2024-02-29T07:08:09");
    // The one accepted form has a capital T, whole seconds and a closing Z; even +00:00, which
    // means the same instant, is refused. The text ToIso gives for a local value therefore does
    // not parse back.
    const char* const bad[] = {"2026-01-01T00:00:00", "2026-01-01 00:00:00Z", "2026-01-01t00:00:00Z",
                               "2026-1-01T00:00:00Z", "2026-02-29T00:00:00Z", "2026-01-01T00:00:00+00:00",
                               "2026-01-01T00:00:00.5Z", "0000-01-01T00:00:00Z", "garbage"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

TEST(DateTime, AddSecondsAndTicks) {
    DateTime last = Make(2025, 12, 31, 23, 59, 59, DateKind::Utc);
    auto next = last.AddSeconds(1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ticks, kNewYear2026);
    EXPECT_EQ(next->kind, DateKind::Utc);
    EXPECT_EQ(last.AddSeconds(0.5)->ticks - last.ticks, 5'000'000);
    // 2025 has 365 days, so this lands on 2024-12-31 23:59:59.
    EXPECT_EQ(last.AddSeconds(-86400.0 * 365)->Year(), 2024);
    EXPECT_DOUBLE_EQ(next->SecondsSince(last), 1.0);
    EXPECT_EQ(last.AddTicks(1)->ticks, last.ticks + 1);
}

TEST(DateTime, AddOverflowGivesNoValue) {
    const DateTime max = DateTime::MaxValue(), min = DateTime::MinValue();
    EXPECT_FALSE(max.AddSeconds(1));
    EXPECT_FALSE(max.AddTicks(1));
    // The upper limit itself is a valid result, so adding nothing there succeeds while adding one
    // tick fails.
    EXPECT_TRUE(max.AddTicks(0));
    EXPECT_FALSE(min.AddSeconds(-1));
    EXPECT_FALSE(min.AddTicks(-1));
    // Converting a double this large, or an infinity or NaN, to a 64-bit integer is undefined in
    // C++, so the range has to be tested while the amount is still a double.
    EXPECT_FALSE(min.AddSeconds(1e300));
    EXPECT_FALSE(max.AddSeconds(-1e300));
    EXPECT_FALSE(min.AddSeconds(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(min.AddSeconds(std::numeric_limits<double>::quiet_NaN()));
    // Neither sum overflows 64 bits: 0 plus the largest integer fits, and the largest date plus
    // the smallest integer is just negative. The calendar range has to refuse them.
    EXPECT_FALSE(min.AddTicks(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(max.AddTicks(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(min.AddTicks(DateTime::kMaxTicks)->ticks, DateTime::kMaxTicks);
}
