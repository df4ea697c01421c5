#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class Text;
}  // namespace engine

// The HUD side of the wallet, shared by its counters: the gained text beside a counter, the count from the
// shown balance to a target, and the glow of a gain.
namespace wallet_display {

// What a credit does when the gained text shows something that is not a number.
enum class Unreadable {
    Hide,     // hide the text and show nothing new
    Replace,  // show the credit as if nothing were showing
};

// The number a gained text shows, sign included ("+30", "-20", "15"); none for anything else.
std::optional<long long> ReadGained(std::string_view text);

// A change shown on a counter's gained text for 2 s: the owner's delayed call `hideEntry` hides it, cancelled
// and scheduled again by a repeat. The text shows the signed sum of the changes made while it shows: +30 then
// a spend of 20 reads "+10", a spend of 20 then a credit of 10 reads "-10"; a sum of 0 keeps the sign of the
// change just made. A credit colours it white, a debit red. Without a text the change is only logged as unshown.
struct GainedText {
    engine::Component& owner;
    engine::Text* text;
    std::string_view hideEntry;
    std::string_view name;  // the text's field, for the log line
};
void Credit(const GainedText& gained, int amount, Unreadable unreadable);
void Debit(const GainedText& gained, int amount);

// Reads, changes and writes one stored balance (a missing key reads 0) and returns the new balance. Spends do
// not test the balance (their callers do), so it may go below 0; a sum beyond the 32-bit range is held at its
// end with a warning naming the owner.
int AddToStored(std::string_view key, long long change, std::string_view owner);

// One step of a count from `shown` to `target` over 2 s of scaled time: `value` becomes the value to show, the
// whole part of shown + (target - shown) x clamp(u, 0, 1), and u advances by delta x 0.5. True when the count
// has reached its target (counting up: the value is at or above it; down: at or below it).
bool StepCount(int shown, int target, bool up, float& progress, float& value, float delta);

// Plays "SprintOnClickGlowAnimation" on the glow object's animator and, unless asked not to, its sound. Missing
// parts are skipped with a warning naming the glow.
void PlayGlow(engine::GameObject* glow, std::string_view name, bool withSound = true);

// A counter's text; a missing text is skipped with the warning given.
void ShowCounter(engine::Text* text, long long value, std::string_view missingWarning);

}  // namespace wallet_display
