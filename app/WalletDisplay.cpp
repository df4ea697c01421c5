/*
 * Draws balance changes on HUD parts that the caller passes in, and keeps no state of its own.
 * Credit and Debit read the number already showing, add the change, write the sum back and then
 * restart the owner's delayed hide. The text itself is thus the running total, so its format must
 * stay readable by ReadGained. StepCount likewise leaves the progress of a count with its caller.
 */
#include "app/WalletDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"

namespace wallet_display {

namespace {

constexpr float kCountPace = 0.5f;  // progress per second: a count takes 2 s
constexpr std::string_view kGlowState = "SprintOnClickGlowAnimation";

const engine::Color kCreditColour = engine::Color::White();
const engine::Color kDebitColour(1, 0, 0, 1);

// The sign is written apart from the magnitude, so a sum of 0 can read "+0" after a credit and
// "-0" after a debit.
void Show(engine::Text& text, long long sum, bool credit) {
    const bool plus = sum > 0 || (sum == 0 && credit);
    text.text = engine::Str(plus ? "+" : "-", sum < 0 ? -sum : sum);
    text.gameObject().SetActive(true);
}

}  // namespace

std::optional<long long> ReadGained(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign itself, so "+-5" would parse; the digit test below rejects
    // it. Trailing characters and numbers beyond 64 bits give no value either.
    auto [at, error] = std::from_chars(text.data(), end, value);
    // One sign at most: the digits follow it.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || at != end)
        return std::nullopt;
    return negative ? -value : value;
}

namespace {

constexpr double kGainedTextSeconds = 2;

// Whether the text now shows.
bool ShowCredit(engine::Text* text, int amount, Unreadable unreadable) {
    if (!text) return false;
    text->color = kCreditColour;
    // A hidden text may still hold an old sum, so the new one starts from the amount alone.
    if (!text->gameObject().activeSelf()) {
        Show(*text, amount, true);
        return true;
    }
    if (std::optional<long long> shown = ReadGained(text->text)) {
        Show(*text, *shown + amount, true);
        return true;
    }
    // Returning false keeps RearmHide from scheduling a hide for a text that is already hidden.
    if (unreadable == Unreadable::Hide) {
        text->gameObject().SetActive(false);
        return false;
    }
    Show(*text, amount, true);
    return true;
}

bool ShowDebit(engine::Text* text, int amount) {
    if (!text) return false;
    text->color = kDebitColour;
    // A hidden or unreadable text counts as 0, so the debit then shows just its own amount.
    std::optional<long long> shown = text->gameObject().activeSelf() ? ReadGained(text->text) : std::nullopt;
    Show(*text, shown.value_or(0) - amount, false);
    return true;
}

void RearmHide(const GainedText& gained, bool shown) {
    if (!gained.text) {
        engine::Log::Warning(gained.name, " is not assigned.");
        return;
    }
    if (!shown) return;
    // Without the cancel, a hide left from an earlier change would cut the new one short of its 2
    // s.
    gained.owner.CancelInvoke(gained.hideEntry);
    gained.owner.Invoke(gained.hideEntry, kGainedTextSeconds);
}

}  // namespace

void Credit(const GainedText& gained, int amount, Unreadable unreadable) {
    RearmHide(gained, ShowCredit(gained.text, amount, unreadable));
}

void Debit(const GainedText& gained, int amount) { RearmHide(gained, ShowDebit(gained.text, amount)); }

int AddToStored(std::string_view key, long long change, std::string_view owner) {
    const long long sum = (long long)engine::Prefs::GetInt(key) + change;
    const int value = int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // The sum and the held value differ only when the clamp took effect.
    if (value != sum) engine::Log::Warning(owner, ": \"", key, "\" is held at ", value);
    engine::Prefs::SetInt(key, value);
    return value;
}

bool StepCount(int shown, int target, bool up, float& progress, float& value, float delta) {
    // The value comes from the progress before this step, so the first call shows the start. With
    // steps of 0.5 s, 100 to 200 shows 100, 125, 150, 175 and 200.
    const double t = std::clamp(double(progress), 0.0, 1.0);
    // Truncation can end a downward count early: from 3 to 2, any progress above 0 already gives
    // 2.
    value = float(std::trunc(double(shown) + (double(target) - double(shown)) * t));
    progress += delta * kCountPace;
    return up ? value >= float(target) : value <= float(target);
}

void PlayGlow(engine::GameObject* glow, std::string_view name, bool withSound) {
    if (!glow) {
        engine::Log::Warning(name, " is not assigned.");
        return;
    }
    // Animation and sound are independent: a missing animator does not stop the sound.
    if (auto* animator = glow->GetComponent<engine::Animator>()) animator->Play(kGlowState);
    else engine::Log::Warning(name, " has no animator.");
    if (!withSound) return;
    if (auto* sound = glow->GetComponent<engine::AudioSource>()) sound->Play();
    else engine::Log::Warning(name, " has no audio source.");
}

void ShowCounter(engine::Text* text, long long value, std::string_view missingWarning) {
    if (!text) {
        engine::Log::Warning(missingWarning);
        return;
    }
    text->text = std::to_string(value);
}

}  // namespace wallet_display
