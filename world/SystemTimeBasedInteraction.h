#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "world/InteractionPrompt.h"
#include "world/StrongPushHold.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class RewardAdsManagerScript;

// An obstacle that clears only after a real-time wait: a heavy object pushed away, or a strong one broken by
// holding the interact input for 2 s. The first press starts a wall-clock timer, whose end instant is stored so
// that it runs on across scenes and restarts; while it runs the prompt shows the time left and each press offers
// a rewarded advertisement that shortens the wait. A used object is stored as used and is gone on later loads.
class SystemTimeBasedInteraction : public engine::Component {
    KIRUE_ENTRY_POINTS(SystemTimeBasedInteraction, engine::Component)
public:
    enum class TimeType { Days = 0, Hours = 1, Minutes = 2, Seconds = 3 };
    static std::string_view Name(TimeType type);
    static double Seconds(TimeType type, int value);

    static constexpr std::string_view kEndTimeSuffix = "EndTime";
    static constexpr std::string_view kStartedSuffix = "Started";
    static constexpr std::string_view kDecreased = " Decreased";
    static constexpr const char* kShakeState = "InteractButtonShakeAnim";
    static constexpr const char* kPushState = "AlmightyPush";
    static constexpr int kPresent = 1;
    static constexpr int kUsed = 0;

    // ---- scene values ------------------------------------------------------------------------------------
    bool StrongBreakableObject = false;
    float MaxAngleForInteraction = 90;
    float InteractRange = 2;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::Image> buttonHoldDownTimeImage;
    engine::Ref<engine::GameObject> buttonHoldDownTimeBackground;
    engine::Ref<engine::GameObject> AdImage;
    engine::Ref<engine::Text> MinutesReducedText;
    engine::Template StrongAlmightPushVFX;
    engine::Ref<engine::Text> timerText;
    engine::AudioClipRef TimerStartEndSound;
    bool shouldWork = true;
    TimeType timeTypeForTimeCounter = TimeType::Minutes;
    int TimeCounterValue = 5;
    TimeType timeTypeForAdReward = TimeType::Minutes;
    int AdRewardValue = 5;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool timeStarted = false;
    bool timeFinished = false;
    engine::DateTime endTime = engine::DateTime::MinValue();
    double timeRemaining = 0;  // seconds

    bool isInStrongBreakableAnimation() const { return m_hold.holding(); }
    engine::GameObject* strongAlmightyEffectsContainer() const { return m_hold.effect(); }

    std::string EndTimeKey() const;
    std::string StartedKey() const;
    std::string UsedKey() const { return name(); }
    // Days, hours, minutes and seconds of the whole seconds, two digits each ("00:00:04:59").
    static std::string Countdown(double seconds);

    void OnInteractButtonClick();
    void DecreaseTime();
    void RemoveOnAdCompletedListener(RewardAdsManagerScript& manager);
    void UpdateTimerUI();
    float CheckDistance() const;
    void StartStrongBreakableAnimation();
    void CancelStrongBreakableAnimation();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::DateTime UtcNow();
    void StartTimer();
    void OfferAd();
    void Use();
    void PlaySound();
    void PromptHidden();

    InteractionPrompt m_prompt;
    StrongPushHold m_hold;
    bool m_removed = false;
    // The whole second the timer text shows; -1 before it shows any.
    long long m_shownSecond = -1;
};

KIRUE_ENTRIES(SystemTimeBasedInteraction, KIRUE_ENTRY(SystemTimeBasedInteraction, OnInteractButtonClick),
              KIRUE_ENTRY(SystemTimeBasedInteraction, DecreaseTime), KIRUE_ENTRY(SystemTimeBasedInteraction, UpdateTimerUI),
              KIRUE_ENTRY(SystemTimeBasedInteraction, StartStrongBreakableAnimation),
              KIRUE_ENTRY(SystemTimeBasedInteraction, CancelStrongBreakableAnimation))
