#include "platform/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Clocks never fail: an instant pushed past either end of the calendar stays at that end.
DateTime AddClamped(const DateTime& base, double seconds) {
    if (auto moved = base.AddSeconds(seconds)) return *moved;
    if (std::isnan(seconds)) return base;
    return {seconds > 0 ? DateTime::kMaxTicks : 0, base.kind};
}

// Seconds since 0001-01-01 of a broken-down calendar time, without the C library's own time zone logic.
std::int64_t CalendarSeconds(const std::tm& t) {
    auto date = DateTime::FromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    std::int64_t days = date ? date->ticks / DateTime::kTicksPerDay : 0;
    // tm_sec may be 60 on a leap second; counting it as such keeps the difference exact.
    return days * 86400 + std::int64_t(t.tm_hour) * 3600 + t.tm_min * 60 + t.tm_sec;
}

}  // namespace

DateTime Clock::Now() const {
    DateTime local = AddClamped(UtcNow(), double(LocalOffsetMinutes()) * 60.0);
    local.kind = DateKind::Local;
    return local;
}

SimulatedClock::SimulatedClock(DateTime startUtc, int localOffsetMinutes)
    : m_start(startUtc), m_offset(localOffsetMinutes) {
    m_start.kind = DateKind::Utc;
}

DateTime SimulatedClock::UtcNow() const { return AddClamped(m_start, m_elapsed); }

DateTime SystemClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    DateTime epoch{DateTime::kUnixEpochTicks, DateKind::Utc};
    if (auto now = epoch.AddTicks(sinceEpoch.count())) return *now;
    return {sinceEpoch.count() < 0 ? 0 : DateTime::kMaxTicks, DateKind::Utc};
}

int SystemClock::LocalOffsetMinutes() const {
    // The offset in force now, as the C library's local time sees it (time zone and daylight saving).
    std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    if (!localtime_r(&now, &local) || !gmtime_r(&now, &utc)) return 0;
    return int((CalendarSeconds(local) - CalendarSeconds(utc)) / 60);
}

}  // namespace engine
