/*
 * Runs a calendar of daily rewards: it shows which day is due, counts down to the next one and
 * pays a claim once, or twice after an ad. Start restores the count and due time from the
 * preferences and opens the panel if a day is due; Update then drives the countdown. A claim
 * changes the screen at once but only records itself as pending, and a delayed call later saves
 * the count, the next due time and the rewards in one batch. Until that call the saved count is
 * still the old one, so the pending fields are what blocks a second claim.
 */
#include "world/AttendanceRewards.h"

#include <algorithm>

#include "app/StoredValues.h"
#include "app/services/NotificationsManager.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/MainMenuGrant.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "AttendanceRewards";

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

// The panel's parts are optional: an unset reference is skipped, here and in the next helper.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

void AttendanceRewards::Awake() { instance = this; }

// Every reader of the count goes through this clamp, so a damaged value such as -3 is read as 0
// and cannot lead to an index outside the reward table. The stored value is left as it is.
int AttendanceRewards::ClaimedDays() {
    const int stored = stored_values::Int(kOwner, kCurrentAttendanceForRewards, 0);
    const int days = std::clamp(stored, 0, kDays);
    if (days != stored)
        engine::Log::Warning(kOwner, ": \"", kCurrentAttendanceForRewards, "\" holds ", stored, "; read as ", days);
    return days;
}

void AttendanceRewards::Start() {
    if (MenuButton) MenuButton->onClick.Add(this, &AttendanceRewards::EnableAttendancePanel);
    if (BackgroundPanel) BackgroundPanel->onClick.Add(this, &AttendanceRewards::CloseAttendancePanel);
    if (CrossButton) CrossButton->onClick.Add(this, &AttendanceRewards::CloseAttendancePanel);
    if (ClaimButton) ClaimButton->onClick.Add(this, &AttendanceRewards::ClaimButtonClick);
    if (DoubleRewardButton) DoubleRewardButton->onClick.Add(this, &AttendanceRewards::ShowAd);
    SetInteractable(DoubleRewardButton, false);
    // A disabled claim button also means "counting down": Update refreshes the timer only in that
    // state.
    SetInteractable(ClaimButton, false);
    if (timerText) timerText->text = std::string(kClaimedLabel);
    SetInteractable(BackgroundPanel, true);
    SetInteractable(CrossButton, true);

    if (!Prefs::HasKey(kCurrentAttendanceForRewards)) {
        // The first claim is due at once; the count and its due instant are written together.
        engine::Prefs::Batch batch;
        Prefs::SetInt(kCurrentAttendanceForRewards, 0);
        stored_end_time::Write(kAttendanceRewardsEndTime, UtcNow());
    }
    SetSliderAndTicks();
    const int claimed = ClaimedDays();
    // A count without a readable due instant makes the day due: a damaged save may pay early, never lose a day.
    // A finished calendar has nothing left to be due.
    if (claimed < kDays) endTime = stored_end_time::Read(kAttendanceRewardsEndTime);

    // The due time is read just above, and EnableAttendancePanel relies on it to decide whether
    // the buttons come on.
    if (claimed < kDays && endTime <= UtcNow()) {
        EnableAttendancePanel();
        OnAppear.Raise();
    }
    if (claimed >= kDays) ShowFinished();
    if (!Prefs::HasKey(kIsDailyAttendanceFirstTimeSet)) {
        engine::Prefs::Batch batch;
        // The mark is set only if a reminder was really scheduled, so without a notifications
        // manager the next start tries again.
        if (ScheduleReminder()) Prefs::SetInt(kIsDailyAttendanceFirstTimeSet, 1);
    }
}

void AttendanceRewards::Update() {
    if (ClaimButton && !ClaimButton->interactable) UpdateTimerUI();
}

void AttendanceRewards::UpdateTimerUI() {
    const engine::DateTime now = UtcNow();
    timeRemaining = endTime.SecondsSince(now);
    if (timerText) timerText->text = stored_end_time::Countdown(timeRemaining);
    // A claim that falls due while the menu is open brings the panel up.
    if (endTime < now) EnableAttendancePanel();
}

// A pending claim counts as not due, because the saved day number does not move until the reward
// is given. Without that test, a second press during the delay would claim the same day again.
bool AttendanceRewards::IsDue() const {
    return m_pendingGrants == 0 && Prefs::HasKey(kCurrentAttendanceForRewards) && ClaimedDays() < kDays &&
           endTime <= UtcNow();
}

void AttendanceRewards::EnableAttendancePanel() {
    // Marks from an earlier opening are cleared first, so only today's glow can be lit.
    for (const auto* days : {&VFXS, &SelectedGlows})
        for (const auto& day : *days) SetActive(day, false);
    SetActive(AttendancePanel, true);
    if (!IsDue()) return;
    // The number of claimed days is also the index of the next one: with 3 claimed, entry 3 is the
    // fourth day.
    const std::size_t today = std::size_t(ClaimedDays());
    if (today < SelectedGlows.size()) SetActive(SelectedGlows[today], true);
    SetInteractable(DoubleRewardButton, true);
    SetInteractable(ClaimButton, true);
    if (timerText) timerText->text = std::string(kClaimLabel);
    // A due claim can only be left by claiming.
    SetInteractable(BackgroundPanel, false);
    SetInteractable(CrossButton, false);
}

void AttendanceRewards::CloseAttendancePanel() { SetActive(AttendancePanel, false); }

void AttendanceRewards::ClaimButtonClick() {
    // A pending day is counted as claimed. After the last day the same button serves to close the
    // panel, even before the reward has been saved.
    if (ClaimedDays() + (m_pendingGrants > 0 ? 1 : 0) >= kDays) {
        CloseAttendancePanel();
        return;
    }
    if (!IsDue()) {
        engine::Log::Warning(kOwner, ": no claim is due; nothing is claimed");
        return;
    }
    Claim(1, true);
}

// Callers must have checked IsDue. The grants value is how many times the day's reward is paid,
// and the day being claimed is one past the saved count.
void AttendanceRewards::Claim(int grants, bool reschedulesReminder) {
    const int day = ClaimedDays() + 1;
    SetInteractable(DoubleRewardButton, false);
    SetInteractable(ClaimButton, false);
    if (timerText) timerText->text = std::string(kClaimedLabel);
    SetInteractable(BackgroundPanel, true);
    SetInteractable(CrossButton, true);

    // Kept in memory only; GiveRewardWithDelay turns these into saved values.
    m_pendingDay = day;
    m_pendingGrants = grants;
    m_pendingReminder = reschedulesReminder;
    // Shows the new day at once. The version without an argument would still read the old count.
    SetSliderAndTicks(day);
    // The next day is due a full period after the claim, not after the previous due time, and a
    // date out of range becomes the latest possible one. After the last day endTime stays in the
    // past, but ShowFinished enables the claim button and so keeps the countdown from running.
    if (day < kDays) endTime = UtcNow().AddSeconds(kDaySeconds).value_or(engine::DateTime::MaxValue());
    else ShowFinished();
    const std::size_t claimed = std::size_t(day - 1);
    if (claimed < VFXS.size()) SetActive(VFXS[claimed], true);
    if (claimed < SelectedGlows.size()) SetActive(SelectedGlows[claimed], false);
    Invoke("GiveRewardWithDelay", kGrantDelay);
}

void AttendanceRewards::GiveRewardWithDelay() {
    // With nothing pending there is no valid day, and the index further down would be -1.
    if (m_pendingGrants == 0) return;
    // The day's count, its next due instant, the reminder and every grant of it land together: leaving before
    // this moment leaves the day due, never counted and unpaid.
    engine::Prefs::Batch batch;
    if (m_pendingReminder) {
        // The old reminder is cancelled before the new one is scheduled, so the two do not stand
        // side by side.
        if (NotificationsManager* reminders = NotificationsManager::instance.get()) reminders->CancelNotification(false);
        ScheduleReminder();
    }
    Prefs::SetInt(kCurrentAttendanceForRewards, m_pendingDay);
    if (m_pendingDay < kDays) stored_end_time::Write(kAttendanceRewardsEndTime, endTime);
    const DayReward reward = kDayRewards[std::size_t(m_pendingDay - 1)];
    for (int grant = 0; grant < m_pendingGrants; ++grant) GiveReward(reward.kind, reward.quantity);
    // Cleared only after everything is written; from here IsDue can be true again.
    m_pendingDay = m_pendingGrants = 0;
    m_pendingReminder = false;
}

void AttendanceRewards::ShowFinished() {
    if (timerText) timerText->text = std::string(kCloseLabel);
    SetInteractable(ClaimButton, true);
    if (ClaimButton) {
        engine::Transform& claim = ClaimButton->transform();
        const engine::Vector3 at = claim.localPosition();
        // The claim button moves to the middle because the double button beside it is hidden.
        claim.SetLocalPosition({0, at.y, at.z});
    }
    if (DoubleRewardButton) DoubleRewardButton->gameObject().SetActive(false);
}

void AttendanceRewards::SetSliderAndTicks() { SetSliderAndTicks(ClaimedDays()); }

void AttendanceRewards::SetSliderAndTicks(int claimedDays) {
    // The first slider covers days 1 to 7 and the second starts at day 8. With 3 claimed the first
    // stands at 2; with 10 it is full and the second stands at 2.
    if (claimedDays < 8) {
        if (Sliders[0]) Sliders[0]->SetValue(float(claimedDays - 1));
    } else {
        if (Sliders[0]) Sliders[0]->SetValue(Sliders[0]->maxValue());
        if (Sliders[1]) Sliders[1]->SetValue(float(claimedDays - 8));
    }
    for (std::size_t i = 0; i < TicksImage.size(); ++i) SetActive(TicksImage[i], int(i) < claimedDays);
}

void AttendanceRewards::ShowAd() {
    if (!IsDue()) {
        engine::Log::Warning(kOwner, ": no claim is due; no ad is asked for");
        return;
    }
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &AttendanceRewards::RemoveOnAdNotAvailable);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &AttendanceRewards::RemoveOnAdNotAvailable);
        return;
    }
    // The ad may end after this object is gone; the Ref then tests false and nothing is paid.
    engine::Ref<AttendanceRewards> self = this;
    ads->ShowAd([self] {
        if (self) self->GiveDoubleReward();
    });
}

void AttendanceRewards::RemoveOnAdNotAvailable(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &AttendanceRewards::RemoveOnAdNotAvailable);
}

void AttendanceRewards::GiveDoubleReward() {
    DoubleClaim();
    CloseAttendancePanel();
}

void AttendanceRewards::ClaimDoubleReward() { GiveDoubleReward(); }

void AttendanceRewards::DoubleClaim() {
    // Checked again although ShowAd did so, because time passes while the ad plays and
    // ClaimDoubleReward gets here without that check.
    if (!IsDue()) {
        engine::Log::Warning(kOwner, ": no claim is due; nothing is doubled");
        return;
    }
    // The doubled day keeps the reminder where the last single claim put it.
    Claim(2, false);
}

void AttendanceRewards::GiveReward(LootItems lootItem, int Quantity) {
    main_menu_grant::Give(gameObject(), main_menu_grant::kAttendance, lootItem, Quantity);
}

// Returns false when there is no manager, which leaves the first-time mark in Start unset.
bool AttendanceRewards::ScheduleReminder() {
    NotificationsManager* reminders = NotificationsManager::instance.get();
    if (!reminders) {
        engine::Log::Warning(kOwner, ": NotificationsManager is missing; no reminder is scheduled.");
        return false;
    }
    reminders->ScheduleNotification(std::string(NotificationsManager::kGameTitle),
                                    std::string(NotificationsManager::kAttendanceText), false);
    return true;
}
