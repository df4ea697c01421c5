#pragma once

#include <string_view>

// The unit of the main menu's reward timers (crate unlocks and skips, the free-rewards period, the daily
// reward): each timed component names it `TimeType` after its own field, with these values.
namespace reward_times {

enum class TimeType { Days = 0, Hours = 1, Minutes = 2, Seconds = 3 };

// `value` units of `unit` in seconds; an unknown unit counts as seconds.
constexpr double SecondsOf(TimeType unit, int value) {
    switch (unit) {
        case TimeType::Days: return value * 86'400.0;
        case TimeType::Hours: return value * 3'600.0;
        case TimeType::Minutes: return value * 60.0;
        case TimeType::Seconds: return value;
    }
    return value;
}

// The value name, as the skip toast shows it ("5 Minutes Skipped").
constexpr std::string_view NameOf(TimeType unit) {
    switch (unit) {
        case TimeType::Days: return "Days";
        case TimeType::Hours: return "Hours";
        case TimeType::Minutes: return "Minutes";
        case TimeType::Seconds: return "Seconds";
    }
    return "Seconds";
}

}  // namespace reward_times
