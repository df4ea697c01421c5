#include <gtest/gtest.h>

#include "platform/device/Analytics.h"
#include "tests/world/MenuRewardsFixture.h"

namespace {

using menu_rewards_testing::MenuRewardsTest;
using menu_rewards_testing::Prefs;

constexpr double kPeriod = 5 * 60;  // the default period: 5 minutes

engine::DateTime Utc(int day, int hour) { return *engine::DateTime::FromParts(2026, 1, day, hour, 0, 0, engine::DateKind::Utc); }

class FreeRewards : public MenuRewardsTest {
protected:
    void SetUp() override {
        CalendarDone();
        Prefs::SetInt("TutorialDone", 1);
        Prefs::SetInt("SatchelCapacity", 5);
    }
    // The menu on a Tuesday morning (2026-01-06), the next slot `next`.
    void EnterOnTuesday(int next = 0) {
        StartServices();
        SetClockTo(Utc(6, 9));
        Prefs::SetInt("FreeRewardCurrentActiveSlot", next);
        EnterMenu();
    }
    bool ClaimSlot(int slot) {
        const bool tapped = Tap(engine::Str("FreeRewardSlot", slot));
        Frames(6);  // the ad
        RunSeconds(0.5);
        return tapped;
    }
    int AdsShown() const {
        int shown = 0;
        for (const auto& line : services->Recorder().Lines()) shown += line.find("rewarded show") != std::string::npos;
        return shown;
    }
    bool Sent(std::string_view event) const {
        for (const auto& e : engine::Analytics::Events())
            if (e.name == event) return true;
        return false;
    }
};

// On a Tuesday slot 1 holds 10 Ki Elixirs; its ad pays them 0.5 s later, with the index past it, at once.
TEST_F(FreeRewards, ATuesdaysSecondSlotPaysTenKiElixirs) {
    EnterOnTuesday(1);
    ASSERT_TRUE(Tap("RewardButton"));
    EXPECT_TRUE(Shown("FreeRewardsPanel"));
    EXPECT_TRUE(Sent("DailyRewardsPanelOpened"));
    EXPECT_FALSE(Shown("FreeRewardsNotificationIcon"));
    const char* quantities[] = {"2", "10", "1", "30"};
    const char* labels[] = {"Claimed", "Claim", "Next Reward", "Next Reward"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(engine::Str("FreeRewardQuantityText", i)), quantities[i]);
        EXPECT_EQ(TextOf(engine::Str("FreeRewardLowerText", i)), labels[i]);
        EXPECT_EQ(Shown(engine::Str("FreeRewardClaimedImage", i)), i < 1);
        EXPECT_EQ(Shown(engine::Str("FreeRewardAdImage", i)), i == 1);
        EXPECT_EQ(Shown(engine::Str("FreeRewardDisabledOverlayImage", i)), i > 1);
        EXPECT_EQ(free->StripImages[std::size_t(i)]->color, i < 1 ? free->StripClaimedColor : free->StripUnclaimedColor);
    }
    EXPECT_EQ(free->ItemImages[1]->sprite->name, "KiElixir");
    EXPECT_EQ(Key("FreeRewardsCurrentItemSlot2"), int(loot::LootItems::SpecialRewardCrate));
    EXPECT_EQ(Key("FreeRewardsCurrentItemQuantitySlot3"), 30);

    auto& store = Record();
    ASSERT_TRUE(Tap("FreeRewardSlot1"));
    Frames(6);
    EXPECT_TRUE(Sent("DailyFreeReward11"));
    EXPECT_TRUE(Shown("FreeRewardClaimVFX1"));
    EXPECT_FALSE(Prefs::HasKey("KiElixirQuantity"));
    const std::size_t from = store.writes.size();
    RunSeconds(0.5);
    OneTransaction(from);
    EXPECT_EQ(Key("KiElixirQuantity"), 5);
    EXPECT_EQ(Key("KiElixirStorage"), 5);
    EXPECT_TRUE(Toasted("10 KiElixir Recieved"));
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 2);
    EXPECT_EQ(TextOf("FreeRewardLowerText1"), "Claimed");
    EXPECT_EQ(TextOf("FreeRewardLowerText2"), "Claim");
}

// The slots are claimed in order: any other plays the error sound and asks for no ad.
TEST_F(FreeRewards, OnlyTheNextSlotCanBeClaimed) {
    EnterOnTuesday(1);
    ASSERT_TRUE(Tap("RewardButton"));
    const int ads = AdsShown();
    for (int slot : {0, 2, 3}) ASSERT_TRUE(Tap(engine::Str("FreeRewardSlot", slot))) << "the overlay lets the tap through";
    Frames(6);
    EXPECT_EQ(ErrorSounds(), 3);
    EXPECT_EQ(AdsShown(), ads);
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 1);
}

// Four claims take the whole period: every slot shows its claimed mark and the dot stays away.
TEST_F(FreeRewards, AfterFourClaimsEverySlotIsClaimed) {
    EnterOnTuesday();
    ASSERT_TRUE(Tap("RewardButton"));
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(ClaimSlot(slot)) << slot;
    for (const char* event : {"DailyFreeReward01", "DailyFreeReward11", "DailyFreeReward21", "DailyFreeReward31"})
        EXPECT_TRUE(Sent(event)) << event;
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(engine::Str("FreeRewardClaimedImage", i)));
        EXPECT_EQ(TextOf(engine::Str("FreeRewardLowerText", i)), "Claimed");
        EXPECT_FALSE(Shown(engine::Str("FreeRewardAdImage", i)));
    }
    EXPECT_EQ(Key("AnaesthesiaElixirQuantity"), 2);
    EXPECT_EQ(crates->RewardCratesList, (std::vector<std::string>{"SpecialRewardCrate"}));
    EXPECT_TRUE(Toasted("Special Reward Crate Added"));
    ASSERT_TRUE(TapBesideThePanels());
    EXPECT_FALSE(Shown("FreeRewardsPanel"));
    EXPECT_FALSE(Shown("FreeRewardsNotificationIcon"));
    ASSERT_TRUE(Tap("RewardButton"));
    ASSERT_TRUE(Tap("FreeRewardSlot3"));
    EXPECT_EQ(ErrorSounds(), 1);
}

// The period ends 5 minutes after it began: the slots start again at the first, the dot shows, the timer's
// sound plays and the next period begins at that moment.
TEST_F(FreeRewards, ThePeriodResetsAfterFiveMinutes) {
    EnterOnTuesday();
    ASSERT_TRUE(Tap("RewardButton"));
    ASSERT_TRUE(ClaimSlot(0));
    // The open panel's background covers the menu: a tap beside the panel closes it.
    EXPECT_FALSE(Tap("RewardButton"));
    EXPECT_FALSE(Shown("FreeRewardsPanel"));
    EXPECT_TRUE(Shown("FreeRewardsNotificationIcon")) << "slots are left";
    const double left = StoredSecondsAhead("FreeRewardsEndTime");
    EXPECT_EQ(TextOf("TimeCounterText"), engine::Str("Resets In: 00:04:", int(left) % 60 < 10 ? "0" : "", int(left) % 60));
    engine->PauseApplication(left - 0.5);
    Frames(1);
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 1);
    const int sounds = Plays("TimerStartEndSound");
    ASSERT_TRUE(Tap("RewardButton"));
    EXPECT_FALSE(Shown("FreeRewardsNotificationIcon"));
    RunSeconds(0.6);
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 0);
    EXPECT_TRUE(Shown("FreeRewardsNotificationIcon"));
    EXPECT_EQ(Plays("TimerStartEndSound"), sounds + 2) << "the end and the new start";
    EXPECT_NEAR(StoredSecondsAhead("FreeRewardsEndTime"), kPeriod, 0.6);
    EXPECT_EQ(TextOf("FreeRewardLowerText0"), "Claim");
}

// Every click of the next slot moves the reminder to 24 hours later, whatever the ad does; a failed ad pays
// nothing and leaves the slot claimable.
TEST_F(FreeRewards, AClickMovesTheReminderAndAFailedAdPaysNothing) {
    StartServices(false);
    SetClockTo(Utc(6, 9));
    EnterMenu();
    const auto first = Reminder("daily_reward");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->notification.text, "New FREE REWARDS are available to claim!");
    EXPECT_EQ(Key("IsDailyRewardFirstTimeSet"), 1);
    ASSERT_TRUE(Tap("RewardButton"));
    RunSeconds(10);
    ASSERT_TRUE(ClaimSlot(0));
    EXPECT_TRUE(Toasted("Ad not available"));
    EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 0);
    EXPECT_FALSE(Prefs::HasKey("AnaesthesiaElixirQuantity"));
    const auto moved = Reminder("daily_reward");
    ASSERT_TRUE(moved);
    EXPECT_NE(moved->id, first->id);
    int reminders = 0;
    for (const auto& s : services->Notifications().Schedule()) reminders += s.notification.intentData == "daily_reward";
    EXPECT_EQ(reminders, 1) << "the old one is cancelled";
    EXPECT_NEAR(moved->notification.fireTime.SecondsSince(first->notification.fireTime), 10 + 1.0 / 60, 0.02);
}

// The slots follow the local date's day of the week, at every start.
TEST_F(FreeRewards, TheSlotsFollowTheLocalDay) {
    struct Case {
        engine::DateTime utc;
        int offset;
        const char* firstSlot;
    };
    StartServices();
    for (const Case& c : {Case{Utc(4, 12), 0, "DivineChings"}, Case{Utc(5, 12), 0, "LifeElixir"},
                          Case{Utc(5, 23), 120, "AnaesthesiaElixir"}, Case{Utc(7, 12), 0, "SmokeBomb"},
                          Case{Utc(8, 12), 0, "Urami"}, Case{Utc(9, 12), 0, "Shuriken"}, Case{Utc(10, 12), 0, "Chings"}}) {
        SCOPED_TRACE(c.utc.ToIso());
        SetClockTo(c.utc, c.offset);
        EnterMenu();
        EXPECT_EQ(free->ItemImages[0]->sprite->name, c.firstSlot);
        EXPECT_EQ(Key("FreeRewardsCurrentItemSlot0"), int(*loot::FromName(c.firstSlot)));
    }
}

// The period's end is absolute: a clock set back keeps the claims, one set forward ends the period.
TEST_F(FreeRewards, AClockSetBackOrForwardMovesThePeriodsEnd) {
    for (double days : {-2.0, 2.0}) {
        SCOPED_TRACE(days);
        Prefs::SetInt("FreeRewardCurrentActiveSlot", 2);
        Prefs::DeleteKey("FreeRewardsEndTime");
        Prefs::DeleteKey("FreeRewardsTimeStarted");
        EnterMenu();
        const std::string end = Prefs::GetString("FreeRewardsEndTime");
        MoveClock(days * 86400);
        EnterMenu();
        Frames(1);
        EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), days < 0 ? 2 : 0);
        if (days < 0) {
            EXPECT_EQ(Prefs::GetString("FreeRewardsEndTime"), end);
        }
    }
}

// An end that cannot be read, or a running period without one, ends the period on the first frame.
TEST_F(FreeRewards, AnUnreadableEndResetsThePeriod) {
    for (const char* stored : {"later", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(stored ? stored : "missing");
        Prefs::SetInt("FreeRewardCurrentActiveSlot", 3);
        Prefs::SetInt("FreeRewardsTimeStarted", 1);
        if (stored) Prefs::SetString("FreeRewardsEndTime", stored);
        else Prefs::DeleteKey("FreeRewardsEndTime");
        engine::LogCapture log;
        EnterMenu();
        Frames(1);
        if (stored) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid DateTime format for FreeRewardsEndTime"));
        }
        EXPECT_EQ(Key("FreeRewardCurrentActiveSlot"), 0);
        EXPECT_NEAR(StoredSecondsAhead("FreeRewardsEndTime"), kPeriod, 0.1);
    }
}

// Before the tutorial is done the menu has no free rewards.
TEST_F(FreeRewards, TheyWaitForTheTutorial) {
    Prefs::SetInt("TutorialDone", 0);
    EnterMenu();
    EXPECT_FALSE(Shown("RewardMenuButton"));
    EXPECT_FALSE(Shown("RewardButton"));
    EXPECT_FALSE(Prefs::HasKey("FreeRewardCurrentActiveSlot"));
    EXPECT_FALSE(Prefs::HasKey("FreeRewardsEndTime"));
}

}  // namespace
