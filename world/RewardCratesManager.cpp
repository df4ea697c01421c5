/*
 * Takes reward crates from waiting through unlocking and ready to opened, with slots that point
 * into the main crate list by a stored index. Start loads the list, and SetCrateSlots gives free
 * crates to empty slots; Update then counts the started ones down. The panel's button starts,
 * shortens or opens according to StateOf. Opening runs the GiveReward routine, whose
 * TakeCrateFromSlot stores the items and frees the slot before the cards are claimed. Most actions
 * work on currentCrateIndex, the slot chosen last, so it must be set before them.
 */
#include "world/RewardCratesManager.h"

#include <algorithm>

#include "app/ChingsAndDivineChings.h"
#include "app/MainMenuScript.h"
#include "app/NotificationCentre.h"
#include "app/StoredValues.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/localization/Localization.h"
#include "platform/math/Quaternion.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/CrateItemTable.h"
#include "world/CrateLists.h"
#include "world/ExtraRewardCrates.h"
#include "world/MainMenuGrant.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "RewardCratesManager";

// Unlock ends are written and compared in UTC, so a change of time zone on the device does not
// move them.
engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

// These helpers skip an unassigned scene reference, so the code below can set optional parts
// without checking them first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}
// A null image is skipped, which lets Fade run its full time with nothing to draw.
void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

constexpr std::string_view kTapToUnlock = "Reward Crates/Tap to Unlock";
constexpr std::string_view kCrateSlot = "Reward Crates/Crate Slot";
constexpr std::string_view kUnlockingTakes = "Reward Crates/Unlocking takes";
constexpr std::string_view kOpen = "Reward Crates/Open";
constexpr std::string_view kAvailable = "Reward Crates/Available";
constexpr std::string_view kSkip = "Reward Crates/Skip";
constexpr std::string_view kHours = "Reward Crates/Hours";
constexpr std::string_view kOpenNow = "Reward Crates/Open Now";
constexpr std::string_view kStartUnlocking = "Reward Crates/Start Unlocking";
constexpr std::string_view kUnlockInParallel = "Reward Crates/Unlock in parallel";
constexpr std::string_view kQuantity = "Reward Crates/Quantity";
constexpr std::string_view kClaim = "Daily Rewards/Claim";
constexpr std::string_view kClaimed = "Daily Rewards/Claimed";

// The number comes from crate_lists::KindIndex; whatever is neither 0 nor 1 gets the premium
// heading.
std::string_view HeadingOf(int kind) {
    switch (kind) {
        case 0: return "Common Reward Crate";
        case 1: return "Special Reward Crate";
        default: return "Premium Reward Crate";
    }
}

}  // namespace

// ---- keys ------------------------------------------------------------------------------------------------------

std::string RewardCratesManager::ListIndexKey(int slot) { return engine::Str(slot, kCrateListIndex); }
// The slot number ends some keys and leads others. The exact text is what the save is found by, so
// changing the order would lose the stored slots.
std::string RewardCratesManager::EndTimeKey(int slot) { return engine::Str(kEndTimeCrate, slot); }
std::string RewardCratesManager::StartedKey(int slot) { return engine::Str(kTimeStartedCrate, slot); }
std::string RewardCratesManager::ItemCountKey(int slot) { return engine::Str(slot, kNumberOfRewardItemsToGive); }
// The slot leads and the row ends the key: slot 1, row 2 gives "1", the constant, then "2".
std::string RewardCratesManager::ItemKey(int slot, int item) { return engine::Str(slot, kCrateRewardItem, item); }
std::string RewardCratesManager::ItemQuantityKey(int slot, int item) {
    return engine::Str(slot, kCrateRewardItemQuantity, item);
}

int RewardCratesManager::StoredListIndex(int slot) {
    // A missing key reads as empty through the default. An index past the end of the list comes
    // back as stored, so callers compare it with the list's size before they use it.
    const int index = stored_values::Int(kOwner, ListIndexKey(slot), kEmptySlot);
    if (index >= 0) return index;
    engine::Log::Warning(kOwner, ": \"", ListIndexKey(slot), "\" holds ", index, "; the slot reads as empty");
    return kEmptySlot;
}

// The stored index decides whether there is a crate at all; the two flags in memory decide the
// rest. The finished flag is not stored, so after a restart a started crate counts as unlocking
// until Update sees that its end has passed.
RewardCratesManager::SlotState RewardCratesManager::StateOf(int slot) const {
    if (slot < 0 || slot >= kSlots || StoredListIndex(slot) == kEmptySlot) return SlotState::Empty;
    const auto s = std::size_t(slot);
    if (!timeStarted[s]) return SlotState::Waiting;
    return timeFinished[s] ? SlotState::Ready : SlotState::Unlocking;
}

// ---- the menu's start and its frames ---------------------------------------------------------------------------

void RewardCratesManager::Start() {
    {
        // Only missing keys get the empty mark, so slots assigned in an earlier session keep their
        // crates.
        engine::Prefs::Batch batch;
        for (int slot = 0; slot < kSlots; ++slot)
            if (!Prefs::HasKey(ListIndexKey(slot))) Prefs::SetInt(ListIndexKey(slot), kEmptySlot);
    }
    // This must come before SetCrateSlots, which matches the stored slot indices against this
    // list.
    if (auto stored = crate_lists::Load(crate_lists::kMainList, kOwner)) RewardCratesList = std::move(*stored);
    // Both flags begin cleared: SetCrateSlots raises the started ones again from the store, and
    // the frame step works out the finished ones.
    timeStarted.fill(false);
    timeFinished.fill(false);
    if (!mainMenuScript) mainMenuScript = gameObject().GetComponent<MainMenuScript>();
    if (!extraRewardCratesScript) extraRewardCratesScript = gameObject().GetComponent<ExtraRewardCrates>();

    if (RewardCrateInfoPanelCloseButton)
        RewardCrateInfoPanelCloseButton->onClick.Add(this, &RewardCratesManager::CloseRewardInfoPanel);
    if (UnlockCrateButton) UnlockCrateButton->onClick.Add(this, &RewardCratesManager::OnUnlockCrateButtonClick);
    if (OpenCrateWithDCButton) OpenCrateWithDCButton->onClick.Add(this, &RewardCratesManager::OpenCrateWithDC);
    // The slot number is captured by value, so the handlers keep their own slot after the loop has
    // moved on.
    for (int slot = 0; slot < kSlots; ++slot) {
        // The slot's button opens its panel only while the slot holds a crate that is not being opened.
        if (engine::Button* button = AllRewardCrates[std::size_t(slot)].get())
            button->onClick.Add(this, std::function<void()>([this, slot] {
                                    if (m_slotOpensPanel[std::size_t(slot)]) OpenRewardInfoPanel(slot);
                                }));
    }
    for (int card = 0; card < kMaxItems; ++card) {
        if (engine::Button* button = Cards[std::size_t(card)].get())
            button->onClick.Add(this, std::function<void()>([this, card] { OnCardClick(card); }));
        if (engine::Button* button = CardsClaimButton[std::size_t(card)].get())
            button->onClick.Add(this, std::function<void()>([this, card] { OnCardClaimClick(card); }));
    }

    SetCrateSlots();
    if (FadeInFadeOutImage) FadeInFadeOutImage->gameObject().SetActive(false);
    SetActive(RewardCrateOpenedPanel, false);
    SetActive(CrateSetup, false);
}

// Only slots that are started and not finished are stepped. UpdateTimerUI sets the finished flag,
// which takes a slot out of this loop.
void RewardCratesManager::Update() {
    if (RewardCratesList.empty()) return;
    for (int slot = 0; slot < kSlots; ++slot)
        if (timeStarted[std::size_t(slot)] && !timeFinished[std::size_t(slot)]) UpdateTimerUI(slot);
}

void RewardCratesManager::UpdateTimerUI(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    const auto s = std::size_t(slot);
    const engine::DateTime now = UtcNow();
    timeRemaining[s] = endTime[s].SecondsSince(now);
    const std::string countdown = stored_end_time::Countdown(timeRemaining[s]);
    SetText(LowerTexts[s], countdown);
    // The panel is shared by the slots, so only the slot it was opened for may write its time
    // there.
    if (currentCrateIndex == slot && RewardCrateInfoPanel && RewardCrateInfoPanel->activeSelf())
        SetText(RewardCrateInfoPanelRemainingTimeText, engine::Str(Phrase(kUnlockingTakes), ": ", countdown));
    // The comparison is strict: at the exact end the crate is still unlocking, and a later frame
    // finishes it.
    if (endTime[s] < now) {
        // The flag is set before the panel is refreshed below, because the refresh asks StateOf
        // for the state. It also keeps the sound from playing again on the next frame.
        timeFinished[s] = true;
        ShowReady(slot);
        PlayTimerSound();
        // An open panel offers the opening at once instead of a skip.
        if (currentCrateIndex == slot && RewardCrateInfoPanel && RewardCrateInfoPanel->activeSelf())
            SetRewardCrateInfoPanel();
    }
}

// ---- the slots -------------------------------------------------------------------------------------------------

engine::DateTime RewardCratesManager::UnlockEnd(const engine::DateTime& from) const {
    // An end beyond the range of dates becomes the latest date, so an overlong unlock stays locked
    // instead of ending at once.
    return from.AddSeconds(reward_times::SecondsOf(timeTypeForTimeCounter, TimeCounterValue))
        .value_or(engine::DateTime::MaxValue());
}

std::string RewardCratesManager::Phrase(std::string_view key) const { return engine::Localization::GetPhrase(key); }

// Gives an empty name for an empty slot and for an index past the list, so callers need no bounds
// check of their own.
std::string RewardCratesManager::KindOfSlot(int slot) const {
    const int index = StoredListIndex(slot);
    if (index == kEmptySlot || index >= int(RewardCratesList.size())) return {};
    return RewardCratesList[std::size_t(index)];
}

// Rebuilds the slots in two passes: first they all get the vacant look, then those with a crate
// are filled in. It can be called after any change to the list, since running timers keep their
// flags and their stored ends.
void RewardCratesManager::SetCrateSlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto s = std::size_t(slot);
        for (const auto* part : {&CrateLockedImages, &CrateUnlockedImages, &NotificationIcons, &UpperTextsPanel, &VFXS})
            SetActive((*part)[s], false);
        SetText(UpperTexts[s], Phrase(kTapToUnlock));
        SetText(LowerTexts[s], Phrase(kCrateSlot));
        m_slotOpensPanel[s] = false;
    }
    CloseRewardInfoPanel();
    SetActive(AdImage, false);

    // The batch groups a slot's new index with its end time, which belong together.
    engine::Prefs::Batch batch;
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto s = std::size_t(slot);
        if (StoredListIndex(slot) == kEmptySlot) {
            // The lowest list index that no slot shows yet; the end is fixed now, not when the unlock starts.
            int free = -1;
            // The search ends at the first index no slot holds. With two crates and slot 0 on
            // index 0, the next empty slot finds 0 taken and gets 1; an empty slot after it finds
            // both taken and stays vacant.
            for (int index = 0; index < int(RewardCratesList.size()) && free < 0; ++index) {
                bool taken = false;
                for (int other = 0; other < kSlots; ++other) taken = taken || StoredListIndex(other) == index;
                if (!taken) free = index;
            }
            // The slot keeps the vacant look of the first pass, and its button opens no panel.
            if (free < 0) continue;
            // Stored before the loop goes on, because the search for the next slot reads these
            // same keys.
            Prefs::SetInt(ListIndexKey(slot), free);
            endTime[s] = UnlockEnd(UtcNow());
            stored_end_time::Write(EndTimeKey(slot), endTime[s]);
        } else {
            // A slot without a readable end is ready once started: a damaged save pays no crate late.
            endTime[s] = stored_end_time::Read(EndTimeKey(slot));
            // The store can only raise the flag here, never clear it, so a refresh in mid-session
            // cannot stop a running timer.
            if (stored_values::Int(kOwner, StartedKey(slot), 0) == 1 && !timeStarted[s]) timeStarted[s] = true;
        }
        SetSlotShown(slot);
    }
}

void RewardCratesManager::SetSlotShown(int slot) {
    const auto s = std::size_t(slot);
    // A name without a known kind leaves the images with the sprites they already have.
    if (auto kind = crate_lists::KindIndex(KindOfSlot(slot))) {
        const auto k = std::size_t(*kind);
        if (CrateLockedImages[s])
            if (auto* image = CrateLockedImages[s]->GetComponent<engine::Image>()) image->sprite = CrateLockedSprites[k];
        if (CrateUnlockedImages[s])
            if (auto* image = CrateUnlockedImages[s]->GetComponent<engine::Image>()) image->sprite = CrateUnlockedSprites[k];
    }
    SetActive(CrateLockedImages[s], true);
    SetActive(UpperTextsPanel[s], true);
    m_slotOpensPanel[s] = true;
    // This is the nominal time, not the slot's own remainder. For a running crate the next Update
    // replaces it with the time to its real end.
    timeRemaining[s] = reward_times::SecondsOf(timeTypeForTimeCounter, kShownUnitsBeforeStart);
    SetText(LowerTexts[s], stored_end_time::Countdown(timeRemaining[s]));
    // A ready crate keeps its ready look through a refresh; the frame step that gave it is not run again.
    if (timeStarted[s] && timeFinished[s]) ShowReady(slot);
}

// Adds the ready look on top of the shown slot: the locked image is not switched off here.
void RewardCratesManager::ShowReady(int slot) {
    const auto s = std::size_t(slot);
    SetText(LowerTexts[s], Phrase(kOpen));
    SetActive(NotificationIcons[s], true);
    SetActive(CrateUnlockedImages[s], true);
    SetText(UpperTexts[s], Phrase(kAvailable));
}

void RewardCratesManager::PlayTimerSound() {
    if (mainMenuScript) mainMenuScript->PlayAudio2D(TimerStartEndSound, 1);
}

void RewardCratesManager::OpenRewardInfoPanel(int crateIndex) {
    // A number outside the slots is pulled to the nearest one, so -1 opens slot 0. It is set first
    // because the preview and the panel text below read it.
    currentCrateIndex = std::clamp(crateIndex, 0, kSlots - 1);
    const int index = StoredListIndex(currentCrateIndex);
    if (index == kEmptySlot || index >= int(RewardCratesList.size())) {
        engine::Log::Warning("Invalid crateListIndex or RewardCratesList out of bounds.");
    } else if (auto kind = crate_lists::KindIndex(RewardCratesList[std::size_t(index)])) {
        SetText(CrateHeadingText, std::string(HeadingOf(*kind)));
        if (std::size_t(*kind) < CrateClosedSprites.size() && RewardCrateClosedImage)
            RewardCrateClosedImage->sprite = CrateClosedSprites[std::size_t(*kind)];
        else engine::Log::Warning("Invalid crate type or missing sprite.");
    }
    // The contents are drawn and stored the first time a crate's panel opens. Later openings of
    // the panel load the same rows, so the preview shows what the crate will give.
    SetRandomItemsForCrate(currentCrateIndex);
    ShowPreview();
    // The texts are set before the panel is shown, so it does not appear with those of another
    // slot.
    SetRewardCrateInfoPanel();
    if (RewardCrateInfoPanel) RewardCrateInfoPanel->SetActive(true);
    else engine::Log::Warning("RewardCrateInfoPanel is not assigned.");
}

void RewardCratesManager::CloseRewardInfoPanel() { SetActive(RewardCrateInfoPanel, false); }

// Brings the panel in line with the chosen slot's state. Nothing is started or stored here, so it
// can follow any action, and the actions below do call it once they have changed something.
void RewardCratesManager::SetRewardCrateInfoPanel() {
    const int slot = currentCrateIndex;
    const auto s = std::size_t(slot);
    const SlotState state = StateOf(slot);
    int unlocking = 0;
    // The comparison adds 1 for a slot that is unlocking and 0 otherwise. A waiting slot does not
    // count itself, so for it this is the number of other crates under way.
    for (int other = 0; other < kSlots; ++other) unlocking += StateOf(other) == SlotState::Unlocking;
    howManyCratesHaveStartedUnlocking = unlocking;

    if (timeStarted[s]) timeRemaining[s] = endTime[s].SecondsSince(UtcNow());
    const double shown = timeStarted[s] ? timeRemaining[s]
                                        : reward_times::SecondsOf(timeTypeForTimeCounter, kShownUnitsBeforeStart);
    if (RewardCrateInfoPanelRemainingTimeText) {
        RewardCrateInfoPanelRemainingTimeText->gameObject().SetActive(true);
        RewardCrateInfoPanelRemainingTimeText->text =
            engine::Str(Phrase(kUnlockingTakes), ": ", stored_end_time::Countdown(shown));
    }
    // The ad mark and the Divine Ching button go back to their defaults first; the cases below
    // change only what differs.
    SetActive(AdImage, false);
    SetInteractable(OpenCrateWithDCButton, true);

    switch (state) {
        case SlotState::Unlocking:
            // The skip names hours whatever unit it skips.
            SetText(UnlockCrateButtonText, engine::Str(Phrase(kSkip), " ", AdRewardValue, " ", Phrase(kHours)));
            // The ad mark shows that the next press goes through a rewarded ad, as
            // OnUnlockCrateButtonClick does in this state.
            SetActive(AdImage, true);
            break;
        case SlotState::Ready:
            SetText(UnlockCrateButtonText, Phrase(kOpenNow));
            if (RewardCrateInfoPanelRemainingTimeText) RewardCrateInfoPanelRemainingTimeText->gameObject().SetActive(false);
            // A ready crate opens without payment, so the Divine Ching button is switched off.
            SetInteractable(OpenCrateWithDCButton, false);
            break;
        case SlotState::Waiting:
        case SlotState::Empty:
            // The first crate starts freely; while another is unlocking, a start costs an ad. An
            // empty slot gets the same texts, but HoldsCrate turns its press away.
            if (howManyCratesHaveStartedUnlocking == 0) {
                SetText(UnlockCrateButtonText, Phrase(kStartUnlocking));
            } else {
                SetText(UnlockCrateButtonText, Phrase(kUnlockInParallel));
                SetActive(AdImage, true);
            }
            break;
    }
}

// Guards the actions that start, shorten or pay for an unlock; the action's name only goes into
// the log.
bool RewardCratesManager::HoldsCrate(int slot, std::string_view action) const {
    if (StateOf(slot) != SlotState::Empty) return true;
    // Only a call by name reaches an empty slot: its buttons open no panel. Starting or paying for nothing
    // would leave a started mark for the next crate to arrive.
    engine::Log::Warning(kOwner, ": slot ", slot, " holds no crate; ", action, " does nothing");
    return false;
}

void RewardCratesManager::OnUnlockCrateButtonClick() {
    const int slot = currentCrateIndex;
    if (!HoldsCrate(slot, "the unlock button")) return;
    // Counted afresh, since another slot may have finished after the panel's text was last set.
    int unlocking = 0;
    for (int other = 0; other < kSlots; ++other) unlocking += StateOf(other) == SlotState::Unlocking;
    const auto variables = [](std::string_view value) {
        engine::Analytics::CustomEvent(kVariablesEvent,
                                       engine::AnalyticsCustomData{{std::string(kRewardCratesParameter), std::string(value)}});
    };
    switch (StateOf(slot)) {
        case SlotState::Ready:
            // The call without arguments is the opening routine, not the grant of the same name.
            // It raises m_opening at its start, so a second press during the opening does not run
            // it again.
            if (!m_opening) StartRoutine(GiveReward());
            variables("Crate Reward Claimed");
            SetRewardCrateInfoPanel();
            break;
        case SlotState::Unlocking:
            // The time drops only when the ad pays. The refresh after this line may still show the
            // old time, and DecreaseTime refreshes once more.
            RequestAd(&RewardCratesManager::DecreaseTime);
            SetRewardCrateInfoPanel();
            break;
        case SlotState::Waiting:
            // Must match the choice of text in SetRewardCrateInfoPanel, or the button would
            // promise a free start and ask for an ad.
            if (unlocking == 0) {
                StartTimer();
                variables("Crate Timer Started");
            } else {
                RequestAd(&RewardCratesManager::StartTimerWithAd);
            }
            SetRewardCrateInfoPanel();
            break;
        case SlotState::Empty: break;
    }
}

// The rewarded-ad claim: the handler for a missing ad first, then the ad with its reward for the slot whose
// panel asked for it. The reward holds a handle, so an ad that pays after the menu is gone does nothing.
void RewardCratesManager::RequestAd(void (RewardCratesManager::*reward)()) {
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &RewardCratesManager::RemoveOnAdNotAvailable);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        // Takes back the handler added above, since without a manager no ad is asked for.
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &RewardCratesManager::RemoveOnAdNotAvailable);
        return;
    }
    engine::Ref<RewardCratesManager> self = this;
    const int slot = currentCrateIndex;
    ads->ShowAd([self, slot, reward] {
        if (RewardCratesManager* manager = self.get()) {
            // The reward takes no argument and acts on currentCrateIndex, which may have moved to
            // another slot while the ad was showing.
            manager->currentCrateIndex = slot;
            (manager->*reward)();
        }
    });
}

void RewardCratesManager::RemoveOnAdNotAvailable(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &RewardCratesManager::RemoveOnAdNotAvailable);
}

void RewardCratesManager::StartTimer() {
    const int slot = currentCrateIndex;
    if (!HoldsCrate(slot, "starting the unlock")) return;
    PlayTimerSound();
    // The end time is left as SetCrateSlots fixed it when the crate got its slot, so the time
    // spent waiting counts towards the unlock.
    timeStarted[std::size_t(slot)] = true;
    timeFinished[std::size_t(slot)] = false;
    // Only the mark needs storing; after a restart SetCrateSlots reads it back together with the
    // end written earlier.
    Prefs::SetInt(StartedKey(slot), 1);
}

void RewardCratesManager::StartTimerWithAd() {
    StartTimer();
    // The click refreshed the panel when it asked for the ad, possibly before the timer had
    // started, so the panel is set again here.
    SetRewardCrateInfoPanel();
}

void RewardCratesManager::DecreaseTime() {
    const int slot = currentCrateIndex;
    if (!HoldsCrate(slot, "the skip")) return;
    const auto s = std::size_t(slot);
    // The skip is a negative addition. With the end 90 minutes away, skipping one hour leaves 30
    // minutes, while skipping two puts the end 30 minutes in the past. A result before the range
    // of dates becomes the earliest date, which also counts as past.
    endTime[s] = endTime[s].AddSeconds(-reward_times::SecondsOf(timeTypeForAdReward, AdRewardValue))
                     .value_or(engine::DateTime::MinValue());
    stored_end_time::Write(EndTimeKey(slot), endTime[s]);
    // This only picks the message. For a started crate the finished flag, the sound and the ready
    // look follow from UpdateTimerUI on a later frame.
    if (endTime[s] < UtcNow()) NotificationCentre::ShowMessage(std::string(kCrateUnlockedToast));
    else
        NotificationCentre::ShowMessage(
            engine::Str(AdRewardValue, " ", reward_times::NameOf(timeTypeForAdReward), " Skipped"));
    SetRewardCrateInfoPanel();
}

void RewardCratesManager::OpenCrateWithDC() {
    const int slot = currentCrateIndex;
    if (!HoldsCrate(slot, "the Divine Ching")) return;
    // The balance is checked before anything changes, so a player without a Divine Ching hears the
    // error sound and the slot stays as it was.
    if (stored_values::Int(kOwner, ChingsAndDivineChings::kDivineChings, 0) <= 0) {
        if (mainMenuScript) mainMenuScript->PlayErrorAudio();
        return;
    }
    {
        // The spend and the unlock it buys land together, or neither does.
        engine::Prefs::Batch batch;
        if (mainMenuScript) mainMenuScript->DecreaseDivineChings(1);
        else engine::Log::Warning(kOwner, ": MainMenuScript is missing; the Divine Ching is not spent.");
        const auto s = std::size_t(slot);
        timeStarted[s] = true;
        // The end becomes the present instant instead of the finished flag being set here. The
        // next frame with a later time finishes the crate in UpdateTimerUI, like one that ran out
        // by itself, and refreshes an open panel.
        endTime[s] = UtcNow();
        Prefs::SetInt(StartedKey(slot), 1);
        stored_end_time::Write(EndTimeKey(slot), endTime[s]);
    }
    NotificationCentre::ShowMessage(std::string(kCrateUnlockedToast));
    SetRewardCrateInfoPanel();
}

void RewardCratesManager::AddCrate(const std::string& crateName) {
    if (int(RewardCratesList.size()) >= crate_lists::kMainListSlots) {
        // Beside the slots, as a level's crate goes when the slots are full: a reward is never dropped.
        if (extraRewardCratesScript) extraRewardCratesScript->AddCrate(crateName);
        else engine::Log::Warning(kOwner, ": ExtraRewardCrates is missing; ", crateName, " is not kept.");
    } else {
        // SetCrateSlots opens a batch of its own inside this one; the outer batch spans the saved
        // list and the slot assignment.
        engine::Prefs::Batch batch;
        RewardCratesList.push_back(crateName);
        UpdatePlayerPrefs();
        // A vacant slot takes the new crate at once, with its end time counted from now.
        SetCrateSlots();
    }
    NotificationCentre::ShowMessage(std::string(kCrateAddedToast));
}

// Writes the main list alone; the extra crates are reached through extraRewardCratesScript.
void RewardCratesManager::UpdatePlayerPrefs() { crate_lists::Save(crate_lists::kMainList, RewardCratesList); }

void RewardCratesManager::RemoveCrate(int crateIndex) {
    if (crateIndex < 0 || crateIndex >= int(RewardCratesList.size())) return;
    RewardCratesList.erase(RewardCratesList.begin() + crateIndex);
    UpdatePlayerPrefs();
}

// ---- contents --------------------------------------------------------------------------------------------------

void RewardCratesManager::SetRandomItemsForCrate(int crateIndex) {
    if (crateIndex < 0 || crateIndex >= kSlots || StoredListIndex(crateIndex) == kEmptySlot) return;
    LoadOrDrawItems(crateIndex, true);
}

// Fills the two item arrays, which all slots share, so it must run for a slot before the preview
// or the cards read them. Opening a panel may draw missing contents; the opening of a crate passes
// false and leaves a crate without a stored count alone.
void RewardCratesManager::LoadOrDrawItems(int slot, bool drawWhenMissing) {
    engine::Prefs::Batch batch;
    // Writes the row to the arrays and to the store, so what is shown and what is saved agree.
    const auto draw = [&](int item) {
        const crate_items::Item drawn = crate_items::Draw();
        crateRewardItem[std::size_t(item)] = drawn.kind;
        crateRewardItemQuantity[std::size_t(item)] = drawn.quantity;
        Prefs::SetInt(ItemKey(slot, item), int(drawn.kind));
        Prefs::SetInt(ItemQuantityKey(slot, item), drawn.quantity);
    };
    const std::string countKey = ItemCountKey(slot);
    int count = 0;
    if (Prefs::HasKey(countKey)) count = stored_values::IntInRange(kOwner, countKey, 0, 2, kMaxItems);
    else if (!drawWhenMissing) return;
    // A count key that exists but reads as 0 leads here too, even when drawWhenMissing is false:
    // the whole set is then drawn anew.
    if (count == 0) {
        // Rows are drawn one by one, so a crate can hold the same kind twice.
        count = engine::Random::Default().Range(2, kMaxItems + 1);
        Prefs::SetInt(countKey, count);
        for (int item = 0; item < count; ++item) draw(item);
        // Fresh rows need no check, so the loop for stored ones is skipped.
        return;
    }
    for (int item = 0; item < count; ++item) {
        const int kind = stored_values::Int(kOwner, ItemKey(slot, item), -1);
        // A missing quantity reads as 0 and fails the check below, so a half-written row is drawn
        // again.
        const int quantity = stored_values::Int(kOwner, ItemQuantityKey(slot, item), 0);
        const auto parsed = loot::FromInt(kind);
        if (!parsed || !main_menu_grant::Handles(main_menu_grant::kCrateCards, *parsed) || quantity < 1) {
            engine::Log::Warning(kOwner, ": slot ", slot, " item ", item, " holds kind ", kind, " x ", quantity,
                                 ", which no crate gives; it is drawn again");
            // Only the bad row is replaced; the good rows and the count stay as the player saw
            // them.
            draw(item);
            continue;
        }
        crateRewardItem[std::size_t(item)] = *parsed;
        crateRewardItemQuantity[std::size_t(item)] = quantity;
    }
}

void RewardCratesManager::ShowPreview() {
    // The count comes from the store but the rows come from the arrays, so LoadOrDrawItems must
    // have run for this slot just before.
    const int count = stored_values::Int(kOwner, ItemCountKey(currentCrateIndex), 0);
    SetText(CardsToGiveQuantity, engine::Str("x", count));
    for (int item = 0; item < kMaxItems; ++item) {
        const auto i = std::size_t(item);
        // With a count of 3, rows 0 to 2 show and the others are hidden, which clears what a
        // fuller crate left behind.
        const bool shown = item < count;
        SetActive(RewardsItems[i], shown);
        if (!shown) continue;
        SetText(RewardItemsQuantityText[i], std::to_string(crateRewardItemQuantity[i]));
        const std::string_view name = loot::Name(crateRewardItem[i]);
        if (!RewardItemsImages[i] || !RewardItemsImages[i]->SetSpriteByName(RewardItemsSprites, name))
            engine::Log::Warning("No matching sprite found for reward item: ", name);
    }
}

// Gives a single item directly and touches no slot; the opening of a crate uses Store and Announce
// separately instead.
void RewardCratesManager::GiveReward(LootItems lootItem, int Quantity) {
    main_menu_grant::Give(gameObject(), main_menu_grant::kCrateCards, lootItem, Quantity);
}

// ---- the opening -----------------------------------------------------------------------------------------------

engine::Routine RewardCratesManager::Fade(engine::Ref<engine::Image> target, bool in) {
    const float seconds = in ? FadeIn : FadeOut;
    float alpha = in ? 0.f : 1.f;
    SetAlpha(target.get(), alpha);
    // The loop ends once alpha has gone past its goal, not on reaching it. A one-second fade in
    // with frames of 0.25 s passes 0.25, 0.5, 0.75 and 1, then stops at 1.25; the clamp draws that
    // as 1.
    while (in ? alpha <= 1.f : alpha >= 0.f) {
        co_await engine::NextFrame();
        // A duration of zero or less gives a step of 2, enough to cross the whole range in one
        // frame and avoid dividing by zero.
        const float step = seconds > 0 ? engine::Time::deltaTime() / seconds : 2.f;
        alpha += in ? step : -step;
        SetAlpha(target.get(), std::clamp(alpha, 0.f, 1.f));
    }
}

engine::Routine RewardCratesManager::GiveReward() {
    m_opening = true;
    // Kept in a local because currentCrateIndex can change while the routine waits.
    const int slot = currentCrateIndex;
    SetActive(Canvas, false);
    SetActive(CrateSetup, true);
    if (BackgroundMusic) BackgroundMusic->SetVolume(0);
    if (auto kind = crate_lists::KindIndex(KindOfSlot(slot)))
        for (int k = 0; k < 3; ++k) SetActive(AllSetupCrates[std::size_t(k)], k == *kind);
    // Keeps the panel closed for a crate that is being opened. SetCrateSlots allows it again if
    // the slot gets another crate.
    m_slotOpensPanel[std::size_t(slot)] = false;
    co_await engine::Seconds(kStageSeconds);

    if (FadeInFadeOutImage) {
        FadeInFadeOutImage->gameObject().SetActive(true);
        if (auto* sound = FadeInFadeOutImage->GetComponent<engine::AudioSource>()) sound->Play();
    }
    co_await Fade(FadeInFadeOutImage, true);
    // The menu and the crate scene are swapped once the image has faded in fully, so the change is
    // hidden behind it.
    SetActive(Canvas, true);
    SetActive(CrateSetup, false);
    co_await engine::Seconds(kAfterFadeInSeconds);

    // Nothing has been stored up to here, so leaving the menu earlier keeps the crate in its slot.
    // The cards are set up behind the image before it fades out.
    TakeCrateFromSlot(slot);
    co_await engine::Seconds(kAfterOpeningSeconds);

    co_await Fade(FadeInFadeOutImage, false);
    if (FadeInFadeOutImage) FadeInFadeOutImage->gameObject().SetActive(false);
    // Lowered only after the last fade, so no other crate can be opened by the button until then.
    m_opening = false;
}

void RewardCratesManager::TakeCrateFromSlot(int slot) {
    engine::Prefs::Batch batch;
    // OpenCrateOpenedPanel reads the slot from here, and it may have changed during the waits.
    currentCrateIndex = slot;
    // The cards only show what this batch stores: leaving before the last claim loses nothing.
    LoadOrDrawItems(slot, false);
    // Read before the cards are set up, because OpenCrateOpenedPanel deletes the count key and the
    // loop below would then store nothing.
    const int count = Prefs::HasKey(ItemCountKey(slot)) ? stored_values::IntInRange(kOwner, ItemCountKey(slot), 0, 2, kMaxItems)
                                                         : 0;
    // This has to precede the erase: the opened sprite is chosen by the crate's kind, which is
    // looked up in the list.
    OpenCrateOpenedPanel();
    for (int item = 0; item < count; ++item)
        main_menu_grant::Store(gameObject(), main_menu_grant::kCrateCards, crateRewardItem[std::size_t(item)],
                               crateRewardItemQuantity[std::size_t(item)]);

    const int opened = StoredListIndex(slot);
    if (opened < int(RewardCratesList.size())) RewardCratesList.erase(RewardCratesList.begin() + opened);
    // The later crates move down the list; each slot keeps the crate it shows.
    for (int other = 0; other < kSlots; ++other) {
        // With slots 0, 1 and 2 on the indices 0, 1 and 2, opening slot 1 erases entry 1; slot 2
        // moves from 2 to 1 and slot 0 stays. The empty mark is left out, since lowering it would
        // turn it into another number.
        const int index = StoredListIndex(other);
        if (other != slot && index != kEmptySlot && index > opened) Prefs::SetInt(ListIndexKey(other), index - 1);
    }
    const auto s = std::size_t(slot);
    timeStarted[s] = false;
    timeFinished[s] = false;
    // The empty mark makes SetCrateSlots treat the slot as free. The started key goes as well, or
    // the next crate here would begin already started.
    Prefs::SetInt(ListIndexKey(slot), kEmptySlot);
    Prefs::DeleteKey(EndTimeKey(slot));
    Prefs::DeleteKey(StartedKey(slot));
    if (ExtraRewardCrates* extra = extraRewardCratesScript.get(); extra && !extra->ExtraRewardCratesList.empty()) {
        // The oldest entry of the extra list moves to the end of the main one. It is copied before
        // DiscardCrate takes it away.
        RewardCratesList.push_back(extra->ExtraRewardCratesList.front());
        extra->DiscardCrate(0);
    }
    UpdatePlayerPrefs();
    // Comes last, so that the freed slot can take a crate from the finished list, including the
    // one just moved over.
    SetCrateSlots();
}

void RewardCratesManager::OpenCrateOpenedPanel() {
    const std::string countKey = ItemCountKey(currentCrateIndex);
    const int count = Prefs::HasKey(countKey) ? stored_values::IntInRange(kOwner, countKey, 0, 2, kMaxItems) : 0;
    if (count <= 0) {
        // Only a damaged save opens a crate whose contents were never drawn: no cards, and the music comes back.
        engine::Log::Warning(kOwner, ": slot ", currentCrateIndex, " has no contents; no cards show");
        if (BackgroundMusic) BackgroundMusic->SetVolume(1);
        return;
    }
    // Without its count the slot has no contents on record, so the next crate here draws its own
    // rows over the old ones.
    Prefs::DeleteKey(countKey);
    // ClaimCard counts this down, and the panel closes when it reaches 0.
    itemsToClaim = count;
    for (int card = 0; card < kMaxItems; ++card) {
        const auto c = std::size_t(card);
        if (!Cards[c]) continue;
        // Turns back cards that an earlier opening left flipped.
        Cards[c]->transform().SetLocalRotation(engine::Quaternion::Identity());
        Cards[c]->gameObject().SetActive(card < count);
    }
    for (int item = 0; item < count; ++item) {
        const auto i = std::size_t(item);
        const std::string_view name = loot::Name(crateRewardItem[i]);
        SetText(CardsItemHeading[i], std::string(name));
        SetText(CardsItemQuantity[i], engine::Str(Phrase(kQuantity), ": ", crateRewardItemQuantity[i]));
        if (CardsItemImage[i]) CardsItemImage[i]->SetSpriteByName(RewardItemsSprites, name);
    }
    if (auto kind = crate_lists::KindIndex(KindOfSlot(currentCrateIndex));
        kind && std::size_t(*kind) < CrateOpenedSprites.size() && RewardCrateOpenedImage)
        RewardCrateOpenedImage->sprite = CrateOpenedSprites[std::size_t(*kind)];
    for (int card = 0; card < kMaxItems; ++card) {
        const auto c = std::size_t(card);
        SetActive(CardsClaimVFX[c], false);
        SetActive(OpenedCardPanels[c], false);
        if (CardsClaimButton[c]) {
            // An earlier claim left this button switched off and its label changed, so both are
            // reset for the new crate.
            CardsClaimButton[c]->interactable = true;
            if (auto* label = CardsClaimButton[c]->GetComponentInChildren<engine::Text>(true)) label->text = Phrase(kClaim);
        }
    }
    if (RewardCrateOpenedPanel) {
        if (auto* group = RewardCrateOpenedPanel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
        RewardCrateOpenedPanel->SetActive(true);
    }
}

void RewardCratesManager::OnCardClick(int card) {
    if (card < 0 || card >= kMaxItems || !Cards[std::size_t(card)]) return;
    if (auto* animator = Cards[std::size_t(card)]->GetComponent<engine::Animator>()) animator->Play(kFlipAnimation);
    // What the flip turns up: the card's face.
    SetActive(OpenedCardPanels[std::size_t(card)], true);
}

void RewardCratesManager::OnCardClaimClick(int card) {
    if (card < 0 || card >= kMaxItems) return;
    // A card claims once, and only while it shows: its item was stored when the crate opened.
    const engine::Button* claim = CardsClaimButton[std::size_t(card)].get();
    if (!claim || !claim->interactable || !claim->gameObject().activeInHierarchy()) return;
    StartRoutine(ClaimCard(card));
}

engine::Routine RewardCratesManager::ClaimCard(int card) {
    const auto c = std::size_t(card);
    // Switched off before the first wait, so a second press during the routine is turned away by
    // OnCardClaimClick.
    SetInteractable(CardsClaimButton[c], false);
    SetActive(CardsClaimVFX[c], true);
    // Only announces the item; TakeCrateFromSlot has already stored it, and storing it here would
    // pay twice.
    main_menu_grant::Announce(main_menu_grant::kCrateCards, crateRewardItem[c], crateRewardItemQuantity[c]);
    co_await engine::Seconds(kClaimShownSeconds);
    if (CardsClaimButton[c])
        if (auto* label = CardsClaimButton[c]->GetComponentInChildren<engine::Text>(true)) label->text = Phrase(kClaimed);
    co_await engine::Seconds(kClaimedShownSeconds);
    // Several cards can be in this routine at once. With three of them the count goes 3, 2, 1, 0,
    // and only the last to finish closes the panel.
    if (--itemsToClaim == 0) StartRoutine(CloseCrateOpenedPanel());
}

engine::Routine RewardCratesManager::CloseCrateOpenedPanel() {
    const engine::Ref<engine::CanvasGroup> fading =
        RewardCrateOpenedPanel ? RewardCrateOpenedPanel->GetComponent<engine::CanvasGroup>() : nullptr;
    float alpha = 1;
    // Fades like Fade does, but through the group's alpha. Without a group the time still passes
    // and the panel is then hidden.
    while (alpha >= 0) {
        co_await engine::NextFrame();
        alpha -= FadeOut > 0 ? engine::Time::deltaTime() / FadeOut : 2.f;
        if (fading) fading->SetAlpha(std::clamp(alpha, 0.f, 1.f));
    }
    SetActive(RewardCrateOpenedPanel, false);
    // Restored after the panel is hidden, so it does not flash at full strength, and is ready for
    // the next crate.
    if (fading) fading->SetAlpha(1);
    // Brings back the music that the opening routine silenced.
    if (BackgroundMusic) BackgroundMusic->SetVolume(1);
}
