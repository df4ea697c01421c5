#pragma once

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

// The main menu's daily-reward tile: one item with a quantity, drawn from the crates' item table and kept until
// it is claimed. A timer runs from the moment the item is set up; once it has run out the tile can be claimed,
// which grants the item, draws the next one and starts the timer again.
class DailyRewardsScript : public engine::Component {
    KIRUE_ENTRY_POINTS(DailyRewardsScript, engine::Component)
public:
    using TimeType = reward_times::TimeType;
    using LootItems = loot::LootItems;

    static constexpr double kGrantDelay = 0.5;
    static constexpr std::string_view kDailyRewardCurrentItem = "DailyRewardCurrentItem";
    static constexpr std::string_view kDailyRewardCurrentItemQuantity = "DailyRewardCurrentItemQuantity";
    static constexpr std::string_view kDailyRewardEndTime = "DailyRewardEndTime";
    static constexpr std::string_view kDailyRewardTimeStarted = "DailyRewardTimeStarted";
    static constexpr std::string_view kDailyRewardClaimed = "DailyRewardClaimed";

    // ---- settings ----------------------------------------------------------------------------------------
    TimeType timeTypeForTimeCounter = TimeType::Minutes;
    int TimeCounterValue = 5;
    engine::Color StripCounterColor = engine::Color::White();
    engine::Color StripClaimColor = engine::Color::White();
    // Named after the kinds' value names.
    std::vector<engine::SpriteRef> ItemsSprites;
    engine::AudioClipRef TimerStartEndSound;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::Button> DailyRewardButtonPanel;
    engine::Ref<engine::Image> DailyRewardItemImage;
    engine::Ref<engine::Text> DailyRewardItemQuantity;
    engine::Ref<engine::Image> DailyRewardLowerStrip;
    engine::Ref<engine::Text> DailyRewardLowerText;
    engine::Ref<engine::GameObject> ClaimVFX;
    engine::Ref<MainMenuScript> mainMenuScript;

    // ---- state -------------------------------------------------------------------------------------------
    LootItems dailyRewardLootItem = LootItems::None;
    int LootItemQuantity = 0;
    bool timeStarted = false;
    bool timeFinished = false;  // the reward can be claimed
    engine::DateTime endTime;
    double timeRemaining = 0;  // seconds

    void ClaimDailyReward();
    void GiveRewardWithDelay();
    void SetRandomItemForDailyReward();
    void StartTimer();
    void UpdateTimerUI();
    // The daily member of the main-menu grant.
    void GiveReward(LootItems lootItem, int Quantity);

    void Start() override;
    void Update() override;

private:
    void PlayTimerSound();
    bool m_claimPending = false;
};

// The timer's start stays off the table: the crate manager on the same object has one of that name.
KIRUE_ENTRIES(DailyRewardsScript, KIRUE_ENTRY(DailyRewardsScript, ClaimDailyReward),
              KIRUE_ENTRY(DailyRewardsScript, GiveRewardWithDelay),
              KIRUE_ENTRY(DailyRewardsScript, SetRandomItemForDailyReward))
