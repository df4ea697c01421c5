/*
 * Keeps a stored Ki amount and shows it on a slider and in text. The store holds the true value: a
 * gain or cost is written there at once, while Update may take two seconds to count the display up
 * to it. Refills come from two places that share the stored start time and the static countdown: a
 * wall-clock check on creation and on return from a pause, and the countdown running out in
 * Update. Both move the start to now when they grant Ki, so that no interval is paid twice. Awake
 * must load the start fields before the check.
 */
#include "player/KiBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/KiRemainingFillCount.h"
#include "app/StoredValues.h"

using engine::Prefs;

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * engine::DateTime::kTicksPerSecond;
constexpr int kMinutesPerDay = 24 * 60;

engine::DateTime LocalNow() { return engine::Engine::Current().clock().Now(); }

// "+" and a number, as the gained text shows it; none for anything else.
std::optional<int> ShownGain(const std::string& text) {
    // A lone "+" has no number, and trailing characters fail the end check below: "+20" gives 20,
    // "+20x" gives none.
    if (text.size() < 2 || text[0] != '+') return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data() + 1, end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::string KiBar::FormatCountdown(double seconds) {
    // The sign is dropped, so a countdown just past 0 shows no minus. 3725 s reads 01:02:05, and
    // 90000 s, which is 25 hours, reads 01:00:00.
    const auto whole = static_cast<long long>(std::fabs(seconds));
    const long long hours = (whole / 3600) % 24;
    return engine::Str(hours < 10 ? "0" : "", hours, ":", (whole / 60) % 60 < 10 ? "0" : "", (whole / 60) % 60, ":",
                       whole % 60 < 10 ? "0" : "", whole % 60);
}

// ---- creation ---------------------------------------------------------------------------------------------------

void KiBar::Awake() {
    instance = this;
    const engine::DateTime now = LocalNow();
    // Only missing keys are filled in, so a first run starts with one increment and the present
    // time, and later runs keep what they stored.
    if (!Prefs::HasKey(kKi)) Prefs::SetInt(kKi, EachIncrementValue);
    if (!Prefs::HasKey(kGameStartMinutes)) Prefs::SetInt(kGameStartMinutes, now.Hour() * 60 + now.Minute());
    if (!Prefs::HasKey(kGameStartDay)) Prefs::SetInt(kGameStartDay, now.Day());
    if (!Prefs::HasKey(kGameStartMonth)) Prefs::SetInt(kGameStartMonth, now.Month());
    if (!Prefs::HasKey(kGameStartYear)) Prefs::SetInt(kGameStartYear, now.Year());

    kiBar = GetComponent<engine::Slider>();
    if (engine::Slider* slider = kiBar.get()) {
        slider->SetMaxValue(float(MaxValue));
        slider->SetValue(float(StoredKi()));
    } else {
        engine::Log::Warning("KiBar: its slider is missing.");
    }
    currentKi = StoredKi();
    ShowKi(currentKi);
    if (engine::Text* gained = KiGainedText.get()) gained->gameObject().SetActive(false);

    StartMinutes = stored_values::Int("KiBar", kGameStartMinutes, 0);
    StartDay = stored_values::Int("KiBar", kGameStartDay, 0);
    StartMonth = stored_values::Int("KiBar", kGameStartMonth, 0);
    StartYear = stored_values::Int("KiBar", kGameStartYear, 0);

    // The flag and the countdown are static and outlive this bar, so a bar in a later scene finds
    // the counter already there. The full interval set here is provisional: the check at the end
    // of Awake replaces it with the time left since the stored start.
    if (!KiRemainingFillCount::KiRemainingFillCountObjectExists) {
        engine::Engine::Current().CreateGameObject(KiRemainingFillCount::kObjectName).AddComponent<KiRemainingFillCount>();
        KiRemainingFillCount::StartCountDownTimer = true;
        KiRemainingFillCount::secondsLeft = IncrementMinutes() * 60.0;
    }
    CheckMoreThanDayHasPassed();
}

void KiBar::OnEnable() {
    // With both values equal, Update has nothing to count up, so a gain cut short by disabling the
    // bar appears in full.
    currentKi = TotalKi = StoredKi();
    ShowKi(currentKi);
}

void KiBar::OnDisable() {
    currentKi = TotalKi = StoredKi();
    ShowKi(currentKi);
}

// ---- the wall clock ----------------------------------------------------------------------------------------------

// Elapsed time is the difference of two full local timestamps, so a start late in one month or year counts as
// the minutes it really is, and a day and an hour away is more than a day, not an hour.
void KiBar::CheckMoreThanDayHasPassed() {
    const engine::DateTime now = LocalNow();
    const std::optional<engine::DateTime> start = StoredStart();
    if (!start) {
        engine::Log::Warning("KiBar: the stored start ", StartYear, "-", StartMonth, "-", StartDay, " minute ",
                             StartMinutes, " is not a time; now is used");
        StoreNowAsStart();
    }
    // Both times are cut to whole minutes, as the stored start has no seconds. A start at 10:00:50
    // is kept as 10:00, so at 10:01:10 one minute has passed.
    const std::int64_t nowMinutes = now.ticks / kTicksPerMinute;
    const std::int64_t startMinutes = start ? start->ticks / kTicksPerMinute : nowMinutes;
    const std::int64_t elapsed = nowMinutes - startMinutes;
    const int interval = IncrementMinutes();

    // A clock set back would otherwise hold the refill until it caught up again.
    if (elapsed < 0) {
        engine::Log::Warning("KiBar: the stored start lies ", -elapsed, " minutes ahead of the clock; now is used");
        StoreNowAsStart();
        MinutesPassed = 0;
        KiRemainingFillCount::secondsLeft = interval * 60.0;
        return;
    }
    // Exactly 1440 minutes does not count as more than a day. After the fill, the IncreaseKi below
    // adds nothing, but the start still moves to now.
    if (elapsed > kMinutesPerDay) FullKiBar();

    // Beyond a day the count only has to pass the interval; the cap keeps the products below in range.
    MinutesPassed = int(std::min<std::int64_t>(elapsed, std::numeric_limits<int>::max() / 60 / 100));
    KiRemainingFillCount::secondsLeft = double(interval - MinutesPassed) * 60.0;
    // With an interval of 10 and 25 minutes passed, 25 / 10 = 2 whole intervals give 40 Ki at 20
    // each. The countdown then stands at -900 s, so the next Update adds another 20 and sets it to
    // 600.
    if (MinutesPassed >= interval) {
        StoreNowAsStart();
        // Minutes beyond the last whole interval are dropped; the countdown at or below 0 refills once more
        // on the next frame.
        IncreaseKi(MinutesPassed / interval * EachIncrementValue, true);
    }
    if (DebugValues)
        engine::Log::Info("KiBar: ", MinutesPassed, " minutes passed, ", KiRemainingFillCount::secondsLeft,
                          " s to the next refill");
}

void KiBar::OnApplicationPause(bool paused) {
    // The frames stopped while the app was away: the time away counts as for a closed app.
    if (!paused) CheckMoreThanDayHasPassed();
}

void KiBar::UpdateKiValue() {
    // Without moving the start, the next wall-clock check would grant this same interval again.
    StoreNowAsStart();
    IncreaseKi(EachIncrementValue, true);
    KiRemainingFillCount::secondsLeft = IncrementMinutes() * 60.0;
}

// ---- gains and costs ------------------------------------------------------------------------------------------------

void KiBar::IncreaseKi() { IncreaseKi(kElixirGain, true); }

void KiBar::IncreaseKi(int amount, bool smoothIncrease) {
    engine::Slider* slider = kiBar.get();
    // The test uses the displayed value, so a gain that arrives while the bar is still counting up
    // is not turned away here.
    if (slider && slider->value() >= slider->maxValue()) return;
    const int old = StoredKi();
    // The gain shown is what was really added: 90 plus 20 stops at 100 and shows "+10".
    const int ki = std::clamp(old + amount, 0, MaxValue);
    Prefs::SetInt(kKi, ki);
    const int gain = ki - old;

    if (!smoothIncrease) {
        // The computed value, not the slider's: the slider lags behind while an animated gain counts up.
        if (slider) slider->SetValue(float(ki));
        currentKi = ki;
        // 0 marks that no gain is running, since currentKi never falls below it; a count-up in
        // progress ends here.
        TotalKi = 0;
        InterpolateValue = 0;
        ShowKi(ki);
        return;
    }
    if (engine::Text* gained = KiGainedText.get()) {
        // Gains that follow closely are summed: 60 more while "+20" is still visible reads "+80".
        // A hidden text starts afresh.
        const std::optional<int> shown = gained->gameObject().activeSelf() ? ShownGain(gained->text) : std::nullopt;
        gained->text = engine::Str("+", shown ? *shown + gain : gain);
        gained->gameObject().SetActive(true);
        // The earlier timer would otherwise hide the new sum too soon; each gain restarts the full
        // display time.
        m_hideGainedText.Cancel();
        m_hideGainedText = InvokeRealtime(kGainedTextSeconds, [this] { DisableKiGainedText(); });
    }
    TotalKi = ki;
    if (engine::Animator* glow = KiIncreaseAnim.get()) glow->Play(kGlowState);
}

void KiBar::DecreaseKi(int amount) {
    KiBar* bar = instance.get();
    // Works without a live bar by reading the store directly. A cost above the stored amount is
    // not refused, it just leaves 0: 30 minus 50 stores 0.
    const int ki = std::max(0, (bar ? bar->StoredKi() : stored_values::Int("KiBar", kKi, 0)) - amount);
    Prefs::SetInt(kKi, ki);
    engine::Slider* slider = kiBar.get();
    if (slider && slider->value() > 0) slider->SetValue(std::max(0.f, slider->value() - float(amount)));
    if (bar) {
        bar->currentKi = ki;
        // A gain still counting up would count back to the value before the cost.
        bar->TotalKi = 0;
        bar->InterpolateValue = 0;
        bar->ShowText(slider ? int(slider->value()) : ki);
    }
}

void KiBar::FullKiBar() {
    if (engine::Slider* slider = kiBar.get()) slider->SetValue(float(MaxValue));
    // This also ends a running count-up, because Update counts only while currentKi is below
    // TotalKi.
    currentKi = MaxValue;
    ShowText(MaxValue);
    Prefs::SetInt(kKi, MaxValue);
}

void KiBar::DisableKiGainedText() {
    if (engine::Text* gained = KiGainedText.get()) gained->gameObject().SetActive(false);
}

// ---- every frame ------------------------------------------------------------------------------------------------------

void KiBar::Update() {
    if (KiRemainingFillCount::StartCountDownTimer) {
        // The text changes once a second; it is written only then.
        const auto whole = static_cast<long long>(KiRemainingFillCount::secondsLeft);
        // The starting -1 makes the first frame write the text.
        if (engine::Text* countdown = CountDownTimerText.get(); countdown && whole != m_shownCountdown) {
            countdown->text = FormatCountdown(KiRemainingFillCount::secondsLeft);
            m_shownCountdown = whole;
        }
        if (KiRemainingFillCount::secondsLeft <= 0) UpdateKiValue();
    }
    if (currentKi < TotalKi) {
        // currentKi stays at the starting value during the count and only the fraction grows. From
        // 40 to 60, a fraction of 0.5 shows 50. The cast rounds down, so the total is reached only
        // at fraction 1.
        const int shown = int(float(currentKi) + float(TotalKi - currentKi) * std::clamp(InterpolateValue, 0.f, 1.f));
        // Half per real second makes the count last two seconds, also while the time scale is 0.
        InterpolateValue += 0.5f * engine::Time::unscaledDeltaTime();
        KiLerpValues = float(shown);
        ShowKi(shown);
        if (shown >= TotalKi) {
            currentKi = TotalKi;
            TotalKi = 0;
            InterpolateValue = 0;
            KiLerpValues = 0;
        }
    }
}

// ---- helpers --------------------------------------------------------------------------------------------------------------

int KiBar::StoredKi() const {
    // The fallback matches the amount Awake stores on a first run. A value out of range is
    // corrected for the caller only; the store keeps it until the next write.
    const int ki = stored_values::Int("KiBar", kKi, EachIncrementValue);
    if (ki < 0 || ki > MaxValue) {
        engine::Log::Warning("KiBar: stored \"Ki\" ", ki, " is outside 0..", MaxValue, "; ", std::clamp(ki, 0, MaxValue),
                             " is used");
        return std::clamp(ki, 0, MaxValue);
    }
    return ki;
}

int KiBar::IncrementMinutes() const {
    // An interval of 0 would divide by zero in the wall-clock check and leave the countdown at 0,
    // refilling on every frame.
    if (KiIncrementRateInMinutes >= 1) return KiIncrementRateInMinutes;
    engine::Log::Warning("KiBar: a refill interval of ", KiIncrementRateInMinutes, " minutes; 1 is used");
    return 1;
}

std::optional<engine::DateTime> KiBar::StoredStart() const {
    if (StartMinutes < 0 || StartMinutes >= kMinutesPerDay) return std::nullopt;
    std::optional<engine::DateTime> day =
        engine::DateTime::FromParts(StartYear, StartMonth, StartDay, 0, 0, 0, engine::DateKind::Local);
    if (!day) return std::nullopt;
    // The time is midnight of the stored day plus the minutes: 615 gives 10:15.
    return day->AddTicks(StartMinutes * kTicksPerMinute);
}

void KiBar::StoreNowAsStart() {
    // One reading of the clock serves all four values, so midnight cannot fall between the day and
    // the minutes.
    const engine::DateTime now = LocalNow();
    StartMinutes = now.Hour() * 60 + now.Minute();
    StartDay = now.Day();
    StartMonth = now.Month();
    StartYear = now.Year();
    Prefs::SetInt(kGameStartMinutes, StartMinutes);
    Prefs::SetInt(kGameStartDay, StartDay);
    Prefs::SetInt(kGameStartMonth, StartMonth);
    Prefs::SetInt(kGameStartYear, StartYear);
}

// Changes the display only; the store and currentKi are left to the caller.
void KiBar::ShowKi(int value) {
    if (engine::Slider* slider = kiBar.get()) slider->SetValue(float(value));
    ShowText(value);
}

void KiBar::ShowText(int value) {
    if (engine::Text* text = CurrentKiText.get()) text->text = engine::Str(value, "/", MaxValue);
}
