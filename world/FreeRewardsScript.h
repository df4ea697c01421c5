#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "world/LootItems.h"
#include "world/RewardTimes.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class MainMenuScript;
class RewardAdsManagerScript;

// The main menu's free rewards, once the tutorial is done: four slots per period, claimed strictly in order,
// each after a rewarded ad; what they hold depends on the local day of the week. When the period ends the
// slots start again at the first and a new period begins at that moment. A reminder invites the player back;
// tapping it opens the panel.
class FreeRewardsScript : public engine::Component {
    KIRUE_ENTRY_POINTS(FreeRewardsScript, engine::Component)
public:
    using TimeType = reward_times::TimeType;
    using LootItems = loot::LootItems;

    static constexpr int kSlots = 4;
    static constexpr double kGrantDelay = 0.5;
    static constexpr std::string_view kDailyRewardsPanelOpened = "DailyRewardsPanelOpened";
    static constexpr std::string_view kFreeRewardCurrentActiveSlot = "FreeRewardCurrentActiveSlot";
    static constexpr std::string_view kFreeRewardsEndTime = "FreeRewardsEndTime";
    static constexpr std::string_view kFreeRewardsTimeStarted = "FreeRewardsTimeStarted";
    static constexpr std::string_view kIsDailyRewardFirstTimeSet = "IsDailyRewardFirstTimeSet";
    static constexpr std::string_view kFreeRewardsCurrentItemSlot = "FreeRewardsCurrentItemSlot";
    static constexpr std::string_view kFreeRewardsCurrentItemQuantitySlot = "FreeRewardsCurrentItemQuantitySlot";

    struct SlotReward {
        LootItems kind;
        int quantity;
    };
    using DayRewards = std::array<SlotReward, kSlots>;
    // What the four slots hold on a day of the week (0 Sunday to 6 Saturday, the local date's).
    static const DayRewards& RewardForDay(int dayOfWeek);

    // Set by every such component at creation: the last one created wins.
    static inline engine::Ref<FreeRewardsScript> instance;

    // ---- settings ----------------------------------------------------------------------------------------
    TimeType timeTypeForTimeCounter = TimeType::Minutes;
    int TimeCounterValue = 5;
    engine::Color StripClaimedColor = engine::Color::White();
    engine::Color StripUnclaimedColor = engine::Color::White();
    // Named after the kinds' value names.
    std::vector<engine::SpriteRef> ItemsSprites;
    engine::AudioClipRef TimerStartEndSound;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::Button> RewardButton;
    engine::Ref<engine::Button> BackgroundPanel;
    engine::Ref<engine::GameObject> FreeRewardsPanel;
    engine::Ref<engine::GameObject> SelectedIcon;
    // The dot on the menu button.
    engine::Ref<engine::GameObject> NotificationIcon;
    engine::Ref<engine::GameObject> RewardMenuButton;
    std::array<engine::Ref<engine::Button>, kSlots> Slots;
    std::array<engine::Ref<engine::Image>, kSlots> ItemImages;
    std::array<engine::Ref<engine::Text>, kSlots> ItemQuantityTexts;
    std::array<engine::Ref<engine::Image>, kSlots> StripImages;
    std::array<engine::Ref<engine::Text>, kSlots> LowerTexts;
    std::array<engine::Ref<engine::GameObject>, kSlots> AdImages;
    std::array<engine::Ref<engine::GameObject>, kSlots> ClaimedImages;
    std::array<engine::Ref<engine::GameObject>, kSlots> DisabledOverlayImages;
    std::array<engine::Ref<engine::GameObject>, kSlots> ClaimVFX;
    engine::Ref<engine::Text> TimeCounterText;
    engine::Ref<MainMenuScript> mainMenuScript;

    // ---- state -------------------------------------------------------------------------------------------
    int currentSlotIndex = 0;  // 4: every slot of the period claimed
    std::array<LootItems, kSlots> freeRewardsLootItems{};
    std::array<int, kSlots> LootItemsQuantity{};
    bool timeStarted = false;
    bool timeFinished = false;
    engine::DateTime endTime;
    double timeRemaining = 0;  // seconds

    void ToggleRewardPanel();
    void CloseRewardPanel();
    // Opens the panel, as a tap on the reminder does.
    void ToggleRewardMyPanel();
    void OnSlotClicked(int slotIndex);
    void RunGiveRewardCodeAfterAd();
    void GiveRewardWithDelay();
    void SetSlotsAccordingToCurrentSlotIndex();
    void SetRandomItemsForFreeRewards();
    void StartTimer();
    void UpdateTimerUI();
    void ResetItemsandTime();
    void RemoveOnAdNotAvailable(RewardAdsManagerScript& manager);
    // The free-rewards member of the main-menu grant.
    void GiveReward(LootItems lootItem, int Quantity);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string Phrase(std::string_view key) const;
    void PlayTimerSound();
    void ShowDotWhileASlotIsLeft();
    static void ScheduleReminder();

    // The slot an ad paid for, granted after the claim's delay.
    int m_payingSlot = -1;
};

KIRUE_ENTRIES(FreeRewardsScript, KIRUE_ENTRY(FreeRewardsScript, ToggleRewardPanel),
              KIRUE_ENTRY(FreeRewardsScript, CloseRewardPanel), KIRUE_ENTRY(FreeRewardsScript, ToggleRewardMyPanel),
              KIRUE_ENTRY(FreeRewardsScript, OnSlotClicked), KIRUE_ENTRY(FreeRewardsScript, GiveRewardWithDelay),
              KIRUE_ENTRY(FreeRewardsScript, SetSlotsAccordingToCurrentSlotIndex),
              KIRUE_ENTRY(FreeRewardsScript, SetRandomItemsForFreeRewards),
              KIRUE_ENTRY(FreeRewardsScript, ResetItemsandTime))
