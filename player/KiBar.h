#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine

// The Ki bar of the gameplay HUD. Ki pays for a shrine rest and refills by the wall clock: every
// `KiIncrementRateInMinutes` minutes of local time since the stored start it gains `EachIncrementValue`, also
// for the time the app was closed, and more than a day away fills it. Other subsystems add Ki through
// `IncreaseKi` (scrolls, crystals, the Ki elixir, the shrine's ads) and the shrine's rest removes it.
class KiBar : public engine::Component {
    KIRUE_ENTRY_POINTS(KiBar, engine::Component)
public:
    static constexpr std::string_view kKi = "Ki";
    static constexpr std::string_view kGameStartMinutes = "GameStartMinutes";
    static constexpr std::string_view kGameStartDay = "GameStartDay";
    static constexpr std::string_view kGameStartMonth = "GameStartMonth";
    static constexpr std::string_view kGameStartYear = "GameStartYear";
    static constexpr const char* kGlowState = "SprintOnClickGlowAnimation";
    // Real seconds a gain stays written beside the bar; the bar counts up to a gain at the same pace.
    static constexpr double kGainedTextSeconds = 2;
    // The Ki elixir's gain.
    static constexpr int kElixirGain = 60;

    int MaxValue = 100;
    int EachIncrementValue = 20;
    // The scene sets the interval; a new component's 1 minute is a designer's test value.
    int KiIncrementRateInMinutes = 1;
    engine::Ref<engine::Text> CurrentKiText;
    engine::Ref<engine::Text> KiGainedText;
    engine::Ref<engine::Animator> KiIncreaseAnim;
    engine::Ref<engine::Text> CountDownTimerText;
    bool DebugValues = false;

    // Copies of the stored start, and the whole minutes since it at the last day check.
    int StartMinutes = 0;
    int StartDay = 0;
    int StartMonth = 0;
    int StartYear = 0;
    int MinutesPassed = 0;
    // The value shown, and the stored value a gain counts up to (0 while no gain animates).
    int currentKi = 0;
    int TotalKi = 0;
    float KiLerpValues = 0;
    float InterpolateValue = 0;

    static inline engine::Ref<KiBar> instance;
    static inline engine::Ref<engine::Slider> kiBar;

    // Adds Ki up to the maximum and stores it; animated, the bar counts up and the gain is written beside it.
    void IncreaseKi(int amount, bool smoothIncrease);
    // The Ki elixir: 60, animated.
    void IncreaseKi();
    // Takes Ki for a rest, never below 0.
    static void DecreaseKi(int amount);
    void FullKiBar();
    // One refill step: the start moves to now, the bar gains one increment and the countdown starts over.
    void UpdateKiValue();
    void DisableKiGainedText();
    // Grants the intervals passed since the stored start (a full bar after more than a day).
    void CheckMoreThanDayHasPassed();

    // "hh:mm:ss" of a count of seconds (whole seconds, days dropped), as the countdown shows it.
    static std::string FormatCountdown(double seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void DecreaseKiEntry(int amount) { DecreaseKi(amount); }
    // The stored "Ki" within 0..MaxValue (a warning for a value outside).
    int StoredKi() const;
    int IncrementMinutes() const;
    // The start fields as a local time; none when they name no time.
    std::optional<engine::DateTime> StoredStart() const;
    void StoreNowAsStart();
    void ShowKi(int value);
    void ShowText(int value);

    engine::RealtimeCall m_hideGainedText;
    long long m_shownCountdown = -1;
};

KIRUE_ENTRIES(KiBar, ::engine::Entry<static_cast<void (KiBar::*)()>(&KiBar::IncreaseKi)>("IncreaseKi"),
              ::engine::Entry<&KiBar::DecreaseKiEntry>("DecreaseKi"), KIRUE_ENTRY(KiBar, FullKiBar),
              KIRUE_ENTRY(KiBar, UpdateKiValue), KIRUE_ENTRY(KiBar, DisableKiGainedText),
              KIRUE_ENTRY(KiBar, CheckMoreThanDayHasPassed))
