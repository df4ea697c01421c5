#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "world/LootItems.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class RewardAdsManagerScript;

// The main menu's 15-day attendance calendar: one reward per claim, the next claim due 24 hours after the one
// before, fifteen in all; an ad doubles a claim. A due claim opens the panel by itself and holds it until it is
// claimed. A daily reminder invites the player back; tapping it opens the panel.
class AttendanceRewards : public engine::Component {
    KIRUE_ENTRY_POINTS(AttendanceRewards, engine::Component)
public:
    using LootItems = loot::LootItems;

    static constexpr int kDays = 15;
    static constexpr double kDaySeconds = 24 * 3600.0;
    static constexpr double kGrantDelay = 0.5;
    static constexpr std::string_view kCurrentAttendanceForRewards = "CurrentAttendanceForRewards";
    static constexpr std::string_view kAttendanceRewardsEndTime = "AttendanceRewardsEndTime";
    static constexpr std::string_view kIsDailyAttendanceFirstTimeSet = "IsDailyAttendanceFirstTimeSet";
    static constexpr std::string_view kClaimLabel = "CLAIM";
    static constexpr std::string_view kClaimedLabel = "CLAIMED";
    static constexpr std::string_view kCloseLabel = "CLOSE";

    struct DayReward {
        LootItems kind;
        int quantity;
    };
    // Day d (1 to 15, the count after its claim) is entry d - 1.
    static constexpr std::array<DayReward, kDays> kDayRewards{{
        {LootItems::Shuriken, 15},
        {LootItems::LifeStone, 10},
        {LootItems::Sword1Lvl2, 1},
        {LootItems::SpecialRewardCrate, 1},
        {LootItems::Chings, 1500},
        {LootItems::BeastBullet, 10},
        {LootItems::Costume1, 1},
        {LootItems::DivineChings, 10},
        {LootItems::ElixirSlot, 1},
        {LootItems::GreatSword1Lvl3, 1},
        {LootItems::LifeElixir, 50},
        {LootItems::BlueMoti, 5},
        {LootItems::YellowMoti, 5},
        {LootItems::Costume4, 10},
        {LootItems::DualKatanas4Lvl3, 10},
    }};

    // Set by every such component at creation: the last one created wins.
    static inline engine::Ref<AttendanceRewards> instance;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::Button> MenuButton;
    engine::Ref<engine::Button> BackgroundPanel;
    engine::Ref<engine::Button> CrossButton;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> DoubleRewardButton;
    engine::Ref<engine::GameObject> AttendancePanel;
    // Days 1 to 7, then days 8 to 15.
    std::array<engine::Ref<engine::Slider>, 2> Sliders;
    std::vector<engine::Ref<engine::GameObject>> TicksImage;     // one tick per day
    std::vector<engine::Ref<engine::GameObject>> VFXS;           // one effect per day
    std::vector<engine::Ref<engine::GameObject>> SelectedGlows;  // one glow per day
    engine::Event<> OnAppear;
    // The claim button's label, which doubles as the countdown to the next claim.
    engine::Ref<engine::Text> timerText;

    // ---- state -------------------------------------------------------------------------------------------
    engine::DateTime endTime;  // from this instant the next claim is due
    double timeRemaining = 0;  // seconds

    // The days claimed, as stored (0 to 15).
    static int ClaimedDays();

    void EnableAttendancePanel();
    void CloseAttendancePanel();
    void ClaimButtonClick();
    void ShowAd();
    void GiveDoubleReward();
    void ClaimDoubleReward();
    void DoubleClaim();
    void GiveRewardWithDelay();
    void SetSliderAndTicks();
    void UpdateTimerUI();
    void RemoveOnAdNotAvailable(RewardAdsManagerScript& manager);
    // The attendance member of the main-menu grant.
    void GiveReward(LootItems lootItem, int Quantity);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsDue() const;
    // Steps 2 to 6 of a claim, shown at once; the store follows with the grant.
    void Claim(int grants, bool reschedulesReminder);
    void ShowFinished();
    void SetSliderAndTicks(int claimedDays);
    // False when there is no notifications manager to ask.
    static bool ScheduleReminder();

    // A claim shown but not stored yet: the day it pays, how often, and whether the reminder moves.
    int m_pendingDay = 0;
    int m_pendingGrants = 0;
    bool m_pendingReminder = false;
};

KIRUE_ENTRIES(AttendanceRewards, KIRUE_ENTRY(AttendanceRewards, EnableAttendancePanel),
              KIRUE_ENTRY(AttendanceRewards, CloseAttendancePanel), KIRUE_ENTRY(AttendanceRewards, ClaimButtonClick),
              KIRUE_ENTRY(AttendanceRewards, ShowAd), KIRUE_ENTRY(AttendanceRewards, GiveDoubleReward),
              KIRUE_ENTRY(AttendanceRewards, ClaimDoubleReward), KIRUE_ENTRY(AttendanceRewards, GiveRewardWithDelay))
