/*
 * Runs a timed reward tile whose item, end time and started flag are kept in the preferences, so
 * they outlast the session. Start restores or draws the item and restores or begins the timer,
 * then Update counts down until the end has passed. Only then is a click accepted; after a short
 * delay it grants the item, draws another and restarts the timer.
 */
#include "world/DailyRewardsScript.h"

#include "app/MainMenuScript.h"
#include "app/StoredValues.h"
#include "platform/device/Analytics.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/CrateItemTable.h"
#include "world/MainMenuGrant.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "DailyRewardsScript";
constexpr std::string_view kClaim = "Daily Rewards/Claim";

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

}  // namespace

void DailyRewardsScript::Start() {
    if (!mainMenuScript) mainMenuScript = gameObject().GetComponent<MainMenuScript>();
    if (ClaimVFX) ClaimVFX->SetActive(false);
    if (DailyRewardButtonPanel) DailyRewardButtonPanel->onClick.Add(this, &DailyRewardsScript::ClaimDailyReward);
    SetRandomItemForDailyReward();
    // An unreadable end reads as the earliest instant: the reward is claimable at once.
    if (Prefs::HasKey(kDailyRewardEndTime)) endTime = stored_end_time::Read(kDailyRewardEndTime);
    // timeFinished is not stored. The first Update compares the restored end with the clock, so a
    // reward that came due while the game was closed becomes claimable then.
    if (stored_values::Int(kOwner, kDailyRewardTimeStarted, 0) == 1) {
        timeStarted = true;
        if (DailyRewardLowerStrip) DailyRewardLowerStrip->color = StripCounterColor;
    } else {
        StartTimer();
    }
}

void DailyRewardsScript::Update() {
    if (timeStarted && !timeFinished) UpdateTimerUI();
}

void DailyRewardsScript::UpdateTimerUI() {
    const engine::DateTime now = UtcNow();
    timeRemaining = endTime.SecondsSince(now);
    // An end equal to now still counts down. Once timeFinished is set, Update stops calling this,
    // so the claim label and colour are applied once per timer run.
    if (endTime < now) {
        timeFinished = true;
        if (DailyRewardLowerText) DailyRewardLowerText->text = engine::Localization::GetPhrase(kClaim);
        if (DailyRewardLowerStrip) DailyRewardLowerStrip->color = StripClaimColor;
        return;
    }
    if (DailyRewardLowerText) DailyRewardLowerText->text = stored_end_time::Countdown(timeRemaining);
}

// A stored item is kept only if its kind is known, the daily grant handles it and its quantity is
// at least 1. Otherwise a new one is drawn and stored, so the tile shows what the claim will pay.
void DailyRewardsScript::SetRandomItemForDailyReward() {
    engine::Prefs::Batch batch;
    bool draw = !Prefs::HasKey(kDailyRewardCurrentItem);
    if (!draw) {
        const int kind = stored_values::Int(kOwner, kDailyRewardCurrentItem, -1);
        const int quantity = stored_values::Int(kOwner, kDailyRewardCurrentItemQuantity, 0);
        const auto parsed = loot::FromInt(kind);
        if (parsed && main_menu_grant::Handles(main_menu_grant::kDailyReward, *parsed) && quantity >= 1) {
            dailyRewardLootItem = *parsed;
            LootItemQuantity = quantity;
        } else {
            engine::Log::Warning(kOwner, ": the stored reward ", kind, " x ", quantity,
                                 " is none the tile gives; it is drawn again");
            draw = true;
        }
    }
    if (draw) {
        const crate_items::Item drawn = crate_items::Draw();
        dailyRewardLootItem = drawn.kind;
        LootItemQuantity = drawn.quantity;
        Prefs::SetInt(kDailyRewardCurrentItem, int(drawn.kind));
        Prefs::SetInt(kDailyRewardCurrentItemQuantity, drawn.quantity);
    }
    if (DailyRewardItemQuantity) DailyRewardItemQuantity->text = std::to_string(LootItemQuantity);
    if (DailyRewardItemImage) DailyRewardItemImage->SetSpriteByName(ItemsSprites, loot::Name(dailyRewardLootItem));
}

// The end is an absolute UTC instant, so time away from the game counts: with the default 5
// minutes, a start at 12:00 ends at 12:05. If the sum yields no valid date, the latest possible
// instant is used.
void DailyRewardsScript::StartTimer() {
    engine::Prefs::Batch batch;
    endTime = UtcNow()
                  .AddSeconds(reward_times::SecondsOf(timeTypeForTimeCounter, TimeCounterValue))
                  .value_or(engine::DateTime::MaxValue());
    stored_end_time::Write(kDailyRewardEndTime, endTime);
    PlayTimerSound();
    timeFinished = false;
    timeStarted = true;
    if (DailyRewardLowerStrip) DailyRewardLowerStrip->color = StripCounterColor;
    Prefs::SetInt(kDailyRewardTimeStarted, 1);
}

void DailyRewardsScript::ClaimDailyReward() {
    // A second click during the grant delay is refused like an early one, so each timer run pays
    // once.
    if (!timeFinished || m_claimPending) {
        if (mainMenuScript) mainMenuScript->PlayErrorAudio();
        return;
    }
    m_claimPending = true;
    // Switching off and on again restarts the effect even if it is still active from an earlier
    // claim.
    if (ClaimVFX) {
        ClaimVFX->SetActive(false);
        ClaimVFX->SetActive(true);
    }
    Invoke("GiveRewardWithDelay", kGrantDelay);
    engine::Analytics::CustomEvent(kDailyRewardClaimed);
}

void DailyRewardsScript::GiveRewardWithDelay() {
    if (!m_claimPending) return;
    m_claimPending = false;
    // The grant, the next draw and the new timer land together.
    engine::Prefs::Batch batch;
    GiveReward(dailyRewardLootItem, LootItemQuantity);
    // Both keys must go before the redraw: with the kind still stored, SetRandomItemForDailyReward
    // would keep the item just granted.
    Prefs::DeleteKey(kDailyRewardCurrentItem);
    Prefs::DeleteKey(kDailyRewardCurrentItemQuantity);
    SetRandomItemForDailyReward();
    StartTimer();
}

void DailyRewardsScript::GiveReward(LootItems lootItem, int Quantity) {
    main_menu_grant::Give(gameObject(), main_menu_grant::kDailyReward, lootItem, Quantity);
}

void DailyRewardsScript::PlayTimerSound() {
    if (mainMenuScript) mainMenuScript->PlayAudio2D(TimerStartEndSound, 1);
}
