/*
 * Checks a simulated clock against fixed instants and the system clock against the machine's own
 * time. The simulated clock adds the elapsed seconds a test gives it to a start instant, so its
 * readings can be compared to the tick; UtcNow gives that instant and Now shifts it by an offset
 * in minutes. The system clock is compared with std::time and with its own offset, within two
 * seconds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Clock.h"

using engine::DateKind;
using engine::DateTime;
using engine::SimulatedClock;
using engine::SystemClock;

namespace {
const DateTime kStart = *DateTime::ParseIso("2026-01-01T00:00:00Z");
}

TEST(SimulatedClock, FollowsElapsedSecondsFromItsStart) {
    SimulatedClock clock(kStart);
    EXPECT_EQ(clock.UtcNow().ticks, kStart.ticks);
    clock.SetElapsedSeconds(90.5);
    EXPECT_EQ(clock.UtcNow().ticks, kStart.ticks + 905'000'000);
    EXPECT_EQ(clock.UtcNow().kind, DateKind::Utc);
    clock.Advance(3600);
    // Advance adds to the 90.5 seconds already set: 3690.5 seconds after midnight is 01:01:30.5.
    EXPECT_EQ(clock.UtcNow().Hour(), 1);
    EXPECT_EQ(clock.UtcNow().Minute(), 1);
}

TEST(SimulatedClock, NowIsLocalTimeWithTheOffset) {
    struct Case {
        int offsetMinutes;
        const char* local;
    };
    const Case cases[] = {{0, "01/01/2026 00:00:00"}, {330, "01/01/2026 05:30:00"}, {-300, "12/31/2025 19:00:00"}};
    for (const Case& c : cases) {
        SimulatedClock clock(kStart, c.offsetMinutes);
        EXPECT_EQ(clock.Now().ToDateText(), c.local);
        EXPECT_EQ(clock.Now().kind, DateKind::Local);
        EXPECT_EQ(clock.UtcNow().ToDateText(), "01/01/2026 00:00:00");
    }
}

TEST(SimulatedClock, StaysWithinTheCalendar) {
    SimulatedClock clock(DateTime{DateTime::kMaxTicks - 10, DateKind::Utc}, 60);
    // A million seconds from 10 ticks below the end must stop at the last tick, and the 60 minutes
    // of offset must not carry Now past it. The early clock checks the same limit at tick 0.
    clock.SetElapsedSeconds(1e6);
    EXPECT_EQ(clock.UtcNow().ticks, DateTime::kMaxTicks);
    EXPECT_EQ(clock.Now().ticks, DateTime::kMaxTicks);
    SimulatedClock early(DateTime::MinValue(), -60);
    EXPECT_EQ(early.Now().ticks, 0);
}

TEST(SystemClock, ReadsTheWallClock) {
    SystemClock clock;
    DateTime now = clock.UtcNow();
    EXPECT_EQ(now.kind, DateKind::Utc);
    double unixSeconds = double(now.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    EXPECT_NEAR(unixSeconds, double(std::time(nullptr)), 2.0);
    // Real zones lie within UTC-12 and UTC+14.
    EXPECT_GE(clock.LocalOffsetMinutes(), -12 * 60);
    EXPECT_LE(clock.LocalOffsetMinutes(), 14 * 60);
    EXPECT_NEAR(clock.Now().SecondsSince(now), clock.LocalOffsetMinutes() * 60.0, 2.0);
}
