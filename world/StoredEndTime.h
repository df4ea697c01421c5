#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// The stored end instants of the game's real-time timers (crate discards, crate unlocks, the reward panels):
// the decimal text of the instant's 64-bit date value under a key. Reading never throws and never loses the
// save: a missing, empty, unreadable or out-of-range text reads as the earliest instant, so the timer counts as
// run out, and says so in the log.
namespace stored_end_time {

struct Messages {
    // Logged as a warning when the key is missing or its text empty.
    std::string missing;
    // Logged as an error, followed by ": ", the text, ". Error: " and what is wrong with it.
    std::string unreadable;
};

// The instant under the key, or the earliest instant with the matching message.
engine::DateTime Read(std::string_view key, const Messages& messages);
// The same with messages that name the key.
engine::DateTime Read(std::string_view key);
void Write(std::string_view key, const engine::DateTime& instant);

// A countdown as the reward panels show it: two-digit hours, minutes and seconds of the whole seconds, days
// dropped ("00:05:30"); a negative span shows its size.
std::string Countdown(double seconds);

}  // namespace stored_end_time
