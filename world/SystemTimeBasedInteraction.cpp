/*
 * Takes an obstacle through three stages: not started, waiting and ready to use.
 * OnInteractButtonClick picks the action from timeStarted and timeFinished, while Update advances
 * the timer first and then decides the prompt, so a timer that ends is acted on in the same frame.
 * For a strong object the finished timer unbinds the button, and Update calls the same handler
 * once the hold is complete. The end instant, the started flag and the used flag are stored;
 * timeFinished is not, and is worked out again from the end instant after a load.
 */
#include "world/SystemTimeBasedInteraction.h"

#include <cmath>
#include <cstdio>

#include "app/NotificationCentre.h"
#include "app/StoredValues.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "SystemTimeBasedInteraction";

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::Text>& text) { return text ? &text->gameObject() : nullptr; }

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

std::string_view SystemTimeBasedInteraction::Name(TimeType type) {
    switch (type) {
        case TimeType::Days: return "Days";
        case TimeType::Hours: return "Hours";
        case TimeType::Minutes: return "Minutes";
        case TimeType::Seconds: return "Seconds";
    }
    return "Minutes";
}

// The product is taken in double, so a large count does not overflow int: 30000 days are
// 2592000000 s. A value outside the enum counts as minutes, the same fallback as in Name.
double SystemTimeBasedInteraction::Seconds(TimeType type, int value) {
    switch (type) {
        case TimeType::Days: return value * 86400.0;
        case TimeType::Hours: return value * 3600.0;
        case TimeType::Minutes: return value * 60.0;
        case TimeType::Seconds: return value;
    }
    return value * 60.0;
}

// Scene name, object name and suffix form the key, so timed objects within a scene need different
// names, and renaming the scene or the object loses sight of a running timer.
std::string SystemTimeBasedInteraction::EndTimeKey() const {
    return engine::Str(engine::SceneManager::GetActiveScene().name(), name(), kEndTimeSuffix);
}

std::string SystemTimeBasedInteraction::StartedKey() const {
    return engine::Str(engine::SceneManager::GetActiveScene().name(), name(), kStartedSuffix);
}

// For example 93784.9 s becomes 93784 whole seconds: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3
// minutes and 4 seconds, shown as "01:02:03:04". Zero and negative spans show all zeros.
std::string SystemTimeBasedInteraction::Countdown(double seconds) {
    const long long whole = seconds > 0 ? (long long)std::floor(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", whole / 86400, whole / 3600 % 24, whole / 60 % 60,
                  whole % 60);
    return text;
}

engine::DateTime SystemTimeBasedInteraction::UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

// A used object is gone before anything of it shows.
void SystemTimeBasedInteraction::Awake() {
    if (!Prefs::HasKey(UsedKey())) Prefs::SetInt(UsedKey(), kPresent);
    if (stored_values::Int(kOwner, UsedKey(), kPresent) == kUsed) {
        // Start tests this flag, so an object on its way out binds no button and takes up no
        // timer.
        m_removed = true;
        engine::Destroy(&gameObject());
    }
}

void SystemTimeBasedInteraction::Start() {
    if (m_removed) return;
    m_prompt.TakePlayer(kOwner);
    SetActive(Canvas.get(), false);
    SetActive(ObjectOf(timerText), false);
    SetActive(AdImage.get(), false);
    if (engine::GameObject* text = ObjectOf(MinutesReducedText))
        if (engine::Transform* popUp = text->transform().parent()) popUp->gameObject().SetActive(false);
    PositionOfInteractButton = transform().position() + prompt_kinds::TimeGated.anchorOffset;
    if (engine::Button* button = ButtonOf(InteractButton))
        button->onClick.Add(this, &SystemTimeBasedInteraction::OnInteractButtonClick);
    if (!StrongBreakableObject) SetActive(buttonHoldDownTimeBackground.get(), false);

    // An unreadable end instant reads as long past: the timer is over at the first frame.
    if (Prefs::HasKey(EndTimeKey())) endTime = stored_end_time::Read(EndTimeKey());
    // Restores a timer begun earlier. If its end has passed meanwhile, the first Update finishes
    // it and hides the text and the image again.
    if (stored_values::Int(kOwner, StartedKey(), 0) == 1) {
        SetActive(ObjectOf(timerText), true);
        SetActive(AdImage.get(), true);
        timeStarted = true;
    }
}

void SystemTimeBasedInteraction::Update() {
    // The clock is the wall clock: a paused game's timer runs on.
    if (timeStarted && !timeFinished) UpdateTimerUI();

    InteractionPrompt::Frame frame;
    frame.inRange = CheckDistance() <= InteractRange;
    frame.used = InteractButtonClicked;
    frame.hidden = !shouldWork;
    frame.ownCustomAction = m_hold.holding();
    const auto change =
        m_prompt.Decide(prompt_kinds::TimeGated, frame, transform().position(), MaxAngleForInteraction);
    // Read before Apply, which can switch the canvas on; only a change from hidden to shown puts
    // the old reduction pop-up away.
    const bool wasShown = Canvas && Canvas->activeSelf();
    InteractionPrompt::Apply(change, prompt_kinds::TimeGated, Canvas.get(), InteractButton.get(),
                             PositionOfInteractButton);
    if (change == InteractionPrompt::Change::Hide) PromptHidden();
    if (change == InteractionPrompt::Change::Show && !wasShown)
        if (engine::GameObject* text = ObjectOf(MinutesReducedText))
            if (engine::Transform* popUp = text->transform().parent()) popUp->gameObject().SetActive(false);

    // The hold is handled only while the prompt is shown, the wait is over and the object is a
    // strong one.
    if (change != InteractionPrompt::Change::Show || !timeFinished || !StrongBreakableObject) return;
    const engine::MeleeInput* input = m_prompt.input();
    if (!input) return;
    // Completion is tested before the running hold. Once the object is used the next line returns,
    // so the blow is not followed by a new lean or a cancel in the same frame.
    if (input->interactInput.HoldCompleted(StrongPushHold::kHoldSeconds)) OnInteractButtonClick();
    if (InteractButtonClicked) return;
    if (input->interactInput.HoldRunning()) {
        if (!m_hold.holding()) StartStrongBreakableAnimation();
    } else if (m_hold.holding()) {
        CancelStrongBreakableAnimation();
    }
}

void SystemTimeBasedInteraction::PromptHidden() {
    if (StrongBreakableObject && m_hold.holding()) CancelStrongBreakableAnimation();
}

// Removed while the player leans into it: the player is let go, or the hold would never end.
void SystemTimeBasedInteraction::OnDestroy() {
    if (m_hold.holding()) CancelStrongBreakableAnimation();
}

float SystemTimeBasedInteraction::CheckDistance() const {
    return m_prompt.HorizontalDistance(transform().position());
}

void SystemTimeBasedInteraction::UpdateTimerUI() {
    const engine::DateTime now = UtcNow();
    // The remaining time comes from the two instants and is not counted down, so frame rate and
    // pauses add no drift. With 2.5 s left the text shows 2.
    timeRemaining = double(endTime.ticks - now.ticks) / double(engine::DateTime::kTicksPerSecond);
    // The text is made again only when the second it shows changes, not on every frame.
    const long long second = timeRemaining > 0 ? (long long)std::floor(timeRemaining) : 0;
    // The shown second starts at -1, so even a first value of 0 differs from it and gets written.
    if (engine::Text* text = timerText.get(); text && second != m_shownSecond) {
        m_shownSecond = second;
        text->text = Countdown(timeRemaining);
    }
    // The end must lie strictly before now; at the exact instant the timer still runs. During the
    // last fraction of a second the text already reads all zeros.
    if (!(endTime < now)) return;
    timeFinished = true;
    SetActive(ObjectOf(timerText), false);
    SetActive(AdImage.get(), false);
    // The sound plays only with the prompt in view. A timer that ran out between sessions ends
    // silently, as Start has just hidden the canvas.
    if (Canvas && Canvas->activeSelf()) PlaySound();
    // From now on a strong object breaks only by holding.
    if (StrongBreakableObject)
        if (engine::Button* button = ButtonOf(InteractButton))
            button->onClick.Remove(this, &SystemTimeBasedInteraction::OnInteractButtonClick);
}

void SystemTimeBasedInteraction::PlaySound() {
    engine::GameObject* player = m_prompt.player();
    if (auto* hub = player ? player->GetComponent<PlayerEvents>() : nullptr) hub->PlayAudio2D(TimerStartEndSound);
}

// The order of the tests matters: a first press only starts the wait, presses during it offer the
// advertisement, and one after it uses the object.
void SystemTimeBasedInteraction::OnInteractButtonClick() {
    if (!timeStarted) StartTimer();
    else if (!timeFinished) OfferAd();
    else Use();
}

void SystemTimeBasedInteraction::StartTimer() {
    const auto end = UtcNow().AddSeconds(Seconds(timeTypeForTimeCounter, TimeCounterValue));
    // AddSeconds gives no value when the sum leaves the date range, and the latest instant stands
    // in for it.
    endTime = end ? *end : engine::DateTime::MaxValue();
    stored_end_time::Write(EndTimeKey(), endTime);
    PlaySound();
    if (auto* animator = InteractButton ? InteractButton->GetComponent<engine::Animator>() : nullptr)
        animator->CrossFadeInFixedTime(kShakeState, 0);
    SetActive(ObjectOf(timerText), true);
    SetActive(AdImage.get(), true);
    timeStarted = true;
    // Written after the end instant, so a stored started flag has an instant to go with it when
    // Start reads both.
    Prefs::SetInt(StartedKey(), 1);
}

void SystemTimeBasedInteraction::OfferAd() {
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &SystemTimeBasedInteraction::RemoveOnAdCompletedListener);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &SystemTimeBasedInteraction::RemoveOnAdCompletedListener);
        return;
    }
    // An ad that pays after the object is gone (a scene change during the ad) changes no timer.
    engine::Ref<SystemTimeBasedInteraction> self = this;
    ads->ShowAd([self] {
        if (self) self->DecreaseTime();
    });
}

void SystemTimeBasedInteraction::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &SystemTimeBasedInteraction::RemoveOnAdCompletedListener);
}

// Moves the end instant and not the remaining time, which the next UpdateTimerUI derives afresh. A
// 5 minute reward turns an end of 12:10 into 12:05; if that is already past, the next Update
// finishes the timer.
void SystemTimeBasedInteraction::DecreaseTime() {
    const std::string unit(Name(timeTypeForAdReward));
    NotificationCentre::ShowMessage(engine::Str(AdRewardValue, " ", unit, kDecreased));
    if (engine::Text* text = MinutesReducedText.get()) {
        text->text = engine::Str(-AdRewardValue, " ", unit);
        // Shown anew, so that its animation plays again.
        if (engine::Transform* popUp = text->transform().parent()) {
            popUp->gameObject().SetActive(false);
            popUp->gameObject().SetActive(true);
        }
    }
    const auto end = endTime.AddSeconds(-Seconds(timeTypeForAdReward, AdRewardValue));
    // A result below the date range becomes the earliest instant, which counts as run out.
    endTime = end ? *end : engine::DateTime::MinValue();
    stored_end_time::Write(EndTimeKey(), endTime);
}

// Clears the way by animation only and stores the object as used; its removal is left to Awake on
// the next load. The clicked flag goes to the prompt as used and keeps Update from starting
// another hold.
void SystemTimeBasedInteraction::Use() {
    InteractButtonClicked = true;
    SetActive(InteractButton.get(), false);
    m_prompt.TurnPlayerIfKind(prompt_kinds::TimeGated, transform().position());
    if (StrongBreakableObject) {
        // The hold goes on into the breaking blow.
        m_hold.Release(m_prompt);
    } else if (engine::GameObject* player = m_prompt.player()) {
        if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(kPushState, 0.25f);
    }
    Prefs::SetInt(UsedKey(), kUsed);
}

void SystemTimeBasedInteraction::StartStrongBreakableAnimation() {
    m_hold.Start(*this, m_prompt, transform().position(), buttonHoldDownTimeImage, StrongAlmightPushVFX);
}

void SystemTimeBasedInteraction::CancelStrongBreakableAnimation() {
    m_hold.Cancel(*this, m_prompt, buttonHoldDownTimeImage);
}
