/*
 * Runs a repeating period in which four slots are claimed one after another, with currentSlotIndex
 * marking the next one. A click on that slot asks for an ad; the ad's callback marks the slot as
 * being paid, and a delayed call grants the reward and moves the index on. Meanwhile Update
 * compares the clock with the stored end time and, once it has passed, resets the slots and starts
 * the next period. The index and the end time are kept in the store, so a restart resumes the same
 * period.
 */
#include "world/FreeRewardsScript.h"

#include "app/MainMenuScript.h"
#include "app/SceneEssentials.h"
#include "app/StoredValues.h"
#include "app/services/NotificationsManager.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/device/Analytics.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/MainMenuGrant.h"
#include "world/StoredEndTime.h"

using engine::Prefs;
using loot::LootItems;

namespace {

constexpr std::string_view kOwner = "FreeRewardsScript";
constexpr std::string_view kClaimed = "Daily Rewards/Claimed";
constexpr std::string_view kClaim = "Daily Rewards/Claim";
constexpr std::string_view kNextReward = "Daily Rewards/Next Reward";
constexpr std::string_view kResetsIn = "Daily Rewards/Resets In";
constexpr std::string_view kClaimEventPrefix = "DailyFreeReward";

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The slot number is appended to the prefix, so slot 2 is stored under
// FreeRewardsCurrentItemSlot2.
std::string ItemKey(int slot) { return engine::Str(FreeRewardsScript::kFreeRewardsCurrentItemSlot, slot); }
std::string QuantityKey(int slot) { return engine::Str(FreeRewardsScript::kFreeRewardsCurrentItemQuantitySlot, slot); }

}  // namespace

const FreeRewardsScript::DayRewards& FreeRewardsScript::RewardForDay(int dayOfWeek) {
    static const std::array<DayRewards, 7> kWeek{{
        // Sunday
        {{{LootItems::DivineChings, 1}, {LootItems::Chings, 500}, {LootItems::DivineChings, 8}, {LootItems::BlueMoti, 5}}},
        // Monday
        {{{LootItems::LifeElixir, 3}, {LootItems::Shuriken, 5}, {LootItems::SmokeBomb, 5}, {LootItems::SilverBullet, 10}}},
        // Tuesday
        {{{LootItems::AnaesthesiaElixir, 2},
          {LootItems::KiElixir, 10},
          {LootItems::SpecialRewardCrate, 1},
          {LootItems::Shuriken, 30}}},
        // Wednesday
        {{{LootItems::SmokeBomb, 1}, {LootItems::SilverBullet, 3}, {LootItems::Shuriken, 12}, {LootItems::Urami, 500}}},
        // Thursday
        {{{LootItems::Urami, 100}, {LootItems::GreenMoti, 5}, {LootItems::Chings, 1500}, {LootItems::CommonBullet, 50}}},
        // Friday
        {{{LootItems::Shuriken, 3}, {LootItems::LifeElixir, 10}, {LootItems::BlueMoti, 5}, {LootItems::LifeElixir, 15}}},
        // Saturday
        {{{LootItems::Chings, 100}, {LootItems::CommonRewardCrate, 1}, {LootItems::Urami, 300}, {LootItems::DivineChings, 10}}},
    }};
    // Adding 7 before the second remainder keeps the index within 0 to 6 for negative input too:
    // -1 gives 6, Saturday, and 7 gives 0, Sunday.
    return kWeek[std::size_t(((dayOfWeek % 7) + 7) % 7)];
}

void FreeRewardsScript::Awake() { instance = this; }

std::string FreeRewardsScript::Phrase(std::string_view key) const { return engine::Localization::GetPhrase(key); }

void FreeRewardsScript::Start() {
    // Leaving here keeps timeStarted false, so Update does nothing and no period begins before the
    // tutorial is done. The buttons are hidden and get no listeners.
    if (stored_values::Int(kOwner, SceneEssentials::kTutorialDone, 0) != 1) {
        SetActive(RewardMenuButton, false);
        if (RewardButton) RewardButton->gameObject().SetActive(false);
        return;
    }
    // Must precede StartTimer, which plays its sound through this reference.
    if (!mainMenuScript) mainMenuScript = gameObject().GetComponent<MainMenuScript>();
    // The upper bound is 4, not 3, because 4 is the valid state in which all slots are claimed.
    if (Prefs::HasKey(kFreeRewardCurrentActiveSlot))
        currentSlotIndex = stored_values::IntInRange(kOwner, kFreeRewardCurrentActiveSlot, 0, 0, kSlots);
    else Prefs::SetInt(kFreeRewardCurrentActiveSlot, currentSlotIndex);

    if (RewardButton) RewardButton->onClick.Add(this, &FreeRewardsScript::ToggleRewardPanel);
    if (BackgroundPanel) BackgroundPanel->onClick.Add(this, &FreeRewardsScript::CloseRewardPanel);
    for (int slot = 0; slot < kSlots; ++slot) {
        // The slot number is captured by value, so each button keeps its own.
        if (engine::Button* button = Slots[std::size_t(slot)].get())
            button->onClick.Add(this, std::function<void()>([this, slot] { OnSlotClicked(slot); }));
        SetActive(ClaimVFX[std::size_t(slot)], false);
    }
    SetSlotsAccordingToCurrentSlotIndex();
    SetRandomItemsForFreeRewards();

    // An unreadable end reads as the earliest instant: the period resets on the first frame.
    if (Prefs::HasKey(kFreeRewardsEndTime)) endTime = stored_end_time::Read(kFreeRewardsEndTime);
    // A running period goes on with the end time read above; otherwise a new one begins now.
    if (stored_values::Int(kOwner, kFreeRewardsTimeStarted, 0) == 1) {
        timeStarted = true;
        timeFinished = false;
    } else {
        StartTimer();
    }
}

void FreeRewardsScript::Update() {
    if (timeStarted && !timeFinished) UpdateTimerUI();
}

void FreeRewardsScript::UpdateTimerUI() {
    const engine::DateTime now = UtcNow();
    timeRemaining = endTime.SecondsSince(now);
    if (TimeCounterText)
        TimeCounterText->text = engine::Str(Phrase(kResetsIn), ": ", stored_end_time::Countdown(timeRemaining));
    // The end counts only once it is strictly past. The finished flag set here lasts just until
    // ResetItemsandTime calls StartTimer, which clears it, so counting goes on in the next frame.
    if (endTime < now) {
        timeFinished = true;
        SetActive(NotificationIcon, true);
        ResetItemsandTime();
        PlayTimerSound();
    }
}

// Redraws each slot from the index alone, so it must be called after every change of it. With
// index 2, slots 0 and 1 show as claimed, slot 2 offers the ad and slot 3 is covered; with index 4
// all four show as claimed.
void FreeRewardsScript::SetSlotsAccordingToCurrentSlotIndex() {
    const int c = currentSlotIndex;
    for (int i = 0; i < kSlots; ++i) {
        const auto s = std::size_t(i);
        SetActive(DisabledOverlayImages[s], i > c);
        SetActive(AdImages[s], i == c);
        SetActive(ClaimedImages[s], i < c);
        if (LowerTexts[s]) LowerTexts[s]->text = Phrase(i < c ? kClaimed : i == c ? kClaim : kNextReward);
        if (StripImages[s]) StripImages[s]->color = i < c ? StripClaimedColor : StripUnclaimedColor;
    }
}

// Nothing is drawn at random: kinds and quantities come from the weekday table. The grant later
// reads the two arrays filled here, while the stored keys are only written as a copy.
void FreeRewardsScript::SetRandomItemsForFreeRewards() {
    // Always today's: a period that spans midnight shows the new day's rewards from the next start on.
    const DayRewards& today = RewardForDay(engine::Engine::Current().clock().Now().DayOfWeek());
    engine::Prefs::Batch batch;
    for (int i = 0; i < kSlots; ++i) {
        const auto s = std::size_t(i);
        freeRewardsLootItems[s] = today[s].kind;
        LootItemsQuantity[s] = today[s].quantity;
        if (ItemQuantityTexts[s]) ItemQuantityTexts[s]->text = std::to_string(today[s].quantity);
        if (ItemImages[s]) ItemImages[s]->SetSpriteByName(ItemsSprites, loot::Name(today[s].kind));
        Prefs::SetInt(ItemKey(i), int(today[s].kind));
        Prefs::SetInt(QuantityKey(i), today[s].quantity);
    }
}

void FreeRewardsScript::StartTimer() {
    engine::Prefs::Batch batch;
    const engine::DateTime now = UtcNow();
    // With the default settings a period begun at 12:00 ends at 12:05. A sum too large for a date
    // becomes the latest instant, so such a period does not end.
    endTime = now.AddSeconds(reward_times::SecondsOf(timeTypeForTimeCounter, TimeCounterValue))
                  .value_or(engine::DateTime::MaxValue());
    stored_end_time::Write(kFreeRewardsEndTime, endTime);
    PlayTimerSound();
    timeStarted = true;
    timeFinished = false;
    Prefs::SetInt(kFreeRewardsTimeStarted, 1);
    // The first reminder is scheduled once. The key is set only when a manager was there to take
    // it, so without one the next period tries again.
    if (!Prefs::HasKey(kIsDailyRewardFirstTimeSet)) {
        if (NotificationsManager::instance) {
            ScheduleReminder();
            Prefs::SetInt(kIsDailyRewardFirstTimeSet, 1);
        } else {
            engine::Log::Warning(kOwner, ": NotificationsManager is missing; no reminder is scheduled.");
        }
    }
}

void FreeRewardsScript::ResetItemsandTime() {
    // One transaction: the first slot again, the slots' keys and both timer keys gone, the new period begun.
    engine::Prefs::Batch batch;
    currentSlotIndex = 0;
    Prefs::SetInt(kFreeRewardCurrentActiveSlot, currentSlotIndex);
    for (int i = 0; i < kSlots; ++i) {
        Prefs::DeleteKey(ItemKey(i));
        Prefs::DeleteKey(QuantityKey(i));
        SetActive(ClaimVFX[std::size_t(i)], false);
    }
    // The timer keys must go before StartTimer, which writes them anew; deleting them afterwards
    // would erase the new period. The first-reminder key stays, so a reset schedules no reminder.
    // A claim already paid for is kept in m_payingSlot and still granted.
    Prefs::DeleteKey(kFreeRewardsEndTime);
    Prefs::DeleteKey(kFreeRewardsTimeStarted);
    SetSlotsAccordingToCurrentSlotIndex();
    SetRandomItemsForFreeRewards();
    StartTimer();
}

void FreeRewardsScript::OnSlotClicked(int slotIndex) {
    // Refuses any slot but the next one, and every slot while a paid claim waits for its grant. At
    // index 4 no slot matches, so each click only plays the error sound.
    if (slotIndex != currentSlotIndex || m_payingSlot >= 0) {
        if (mainMenuScript) mainMenuScript->PlayErrorAudio();
        return;
    }
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &FreeRewardsScript::RemoveOnAdNotAvailable);
    if (RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get()) {
        // The ad can finish after this component is gone; the reference then tests false and the
        // callback does nothing.
        engine::Ref<FreeRewardsScript> self = this;
        ads->ShowAd([self] {
            if (self) self->RunGiveRewardCodeAfterAd();
        });
    } else {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &FreeRewardsScript::RemoveOnAdNotAvailable);
    }
    // Whatever the ad does, the reminder now fires 24 hours after this click.
    if (NotificationsManager* reminders = NotificationsManager::instance.get()) {
        engine::Prefs::Batch batch;
        // The pending reminder is cancelled before the new one is set, so that repeated clicks do
        // not pile up reminders.
        reminders->CancelNotification(true);
        ScheduleReminder();
    }
}

void FreeRewardsScript::RemoveOnAdNotAvailable(RewardAdsManagerScript&) {
    // Taking itself off the event is all this does; the index is untouched, so the slot can be
    // clicked again.
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &FreeRewardsScript::RemoveOnAdNotAvailable);
}

void FreeRewardsScript::RunGiveRewardCodeAfterAd() {
    // A second ad callback during the grant delay is dropped, so one claim cannot be paid twice.
    if (currentSlotIndex >= kSlots || m_payingSlot >= 0) return;
    // The slot is remembered apart from currentSlotIndex, because a reset during the delay sets
    // that index back to 0.
    m_payingSlot = currentSlotIndex;
    const auto s = std::size_t(m_payingSlot);
    // Switching the effect off and on again restarts it even if it was still active from an
    // earlier claim.
    SetActive(ClaimVFX[s], false);
    SetActive(ClaimVFX[s], true);
    Invoke("GiveRewardWithDelay", kGrantDelay);
    engine::Analytics::CustomEvent(engine::Str(kClaimEventPrefix, m_payingSlot, 1));
}

void FreeRewardsScript::GiveRewardWithDelay() {
    // Without a paid slot there is nothing to grant, so a stray call has no effect.
    if (m_payingSlot < 0) return;
    const auto s = std::size_t(m_payingSlot);
    // The slot's reward and the index past it land together.
    engine::Prefs::Batch batch;
    GiveReward(freeRewardsLootItems[s], LootItemsQuantity[s]);
    // A period that ended during the delay has begun again at the first slot, which stays next.
    if (currentSlotIndex == m_payingSlot) {
        currentSlotIndex = m_payingSlot + 1;
        Prefs::SetInt(kFreeRewardCurrentActiveSlot, currentSlotIndex);
    }
    // Clearing the mark lets OnSlotClicked accept the next slot.
    m_payingSlot = -1;
    SetSlotsAccordingToCurrentSlotIndex();
}

void FreeRewardsScript::ShowDotWhileASlotIsLeft() {
    if (currentSlotIndex < kSlots) SetActive(NotificationIcon, true);
}

void FreeRewardsScript::ToggleRewardPanel() {
    if (BackgroundPanel) BackgroundPanel->gameObject().SetActive(!BackgroundPanel->gameObject().activeSelf());
    // The wanted state is worked out before the panel changes, since it also decides about the
    // event and the dot. A missing panel counts as closed.
    const bool open = !(FreeRewardsPanel && FreeRewardsPanel->activeSelf());
    SetActive(FreeRewardsPanel, open);
    SetActive(SelectedIcon, !(SelectedIcon && SelectedIcon->activeSelf()));
    if (open) {
        engine::Analytics::CustomEvent(kDailyRewardsPanelOpened);
        SetActive(NotificationIcon, false);
    } else {
        ShowDotWhileASlotIsLeft();
    }
}

// Also safe to call on a closed panel: it sets states instead of flipping them, and the dot
// returns only if a slot is left.
void FreeRewardsScript::CloseRewardPanel() {
    if (BackgroundPanel) BackgroundPanel->gameObject().SetActive(false);
    SetActive(FreeRewardsPanel, false);
    SetActive(SelectedIcon, false);
    ShowDotWhileASlotIsLeft();
}

// Always opens: a panel that is already open stays open, though the opening event is sent again.
void FreeRewardsScript::ToggleRewardMyPanel() {
    if (BackgroundPanel) BackgroundPanel->gameObject().SetActive(true);
    SetActive(FreeRewardsPanel, true);
    SetActive(SelectedIcon, true);
    engine::Analytics::CustomEvent(kDailyRewardsPanelOpened);
    SetActive(NotificationIcon, false);
}

void FreeRewardsScript::GiveReward(LootItems lootItem, int Quantity) {
    main_menu_grant::Give(gameObject(), main_menu_grant::kFreeRewards, lootItem, Quantity);
}

void FreeRewardsScript::PlayTimerSound() {
    if (mainMenuScript) mainMenuScript->PlayAudio2D(TimerStartEndSound, 1);
}

// Checks for the manager itself, so callers may call it without one and simply get no reminder.
void FreeRewardsScript::ScheduleReminder() {
    if (NotificationsManager* reminders = NotificationsManager::instance.get())
        reminders->ScheduleNotification(std::string(NotificationsManager::kGameTitle),
                                        std::string(NotificationsManager::kFreeRewardsText), true);
}
