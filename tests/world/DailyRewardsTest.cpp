/*
 * Follows the menu's daily reward through its cycle: an item is drawn and stored with an absolute
 * end time, the tile counts down, a claim pays, and the next item and timer take over. All of this
 * state is kept in prefs, so entering the menu again over the same prefs acts as a restart. Tests
 * therefore store their values before EnterMenu and usually run a frame before they read the
 * countdown or the claim state. Time is moved by pausing the application or shifting the clock.
 */
#include <gtest/gtest.h>

#include "platform/device/Analytics.h"
#include "tests/world/MenuRewardsFixture.h"
#include "world/CrateItemTable.h"
#include "world/MainMenuGrant.h"

namespace {

using menu_rewards_testing::MenuRewardsTest;
using menu_rewards_testing::Prefs;
using loot::LootItems;

constexpr double kTimer = 5 * 60;  // the default timer: 5 minutes

class DailyReward : public MenuRewardsTest {
protected:
    void SetUp() override { CalendarDone(); }
    // Must run before EnterMenu, which then keeps this pair instead of drawing one. The kind has
    // to be one the tile gives and the quantity at least 1, or the item is drawn again.
    void StoreItem(LootItems kind, int quantity) {
        Prefs::SetInt("DailyRewardCurrentItem", int(kind));
        Prefs::SetInt("DailyRewardCurrentItemQuantity", quantity);
    }
    bool Claimable() const { return daily->timeFinished; }
};

// The item is drawn once from the crates' table and kept, across restarts, until it is claimed.
TEST_F(DailyReward, TheItemIsKeptAcrossRestarts) {
    EnterMenu();
    // The default of -1 keeps a missing key apart from a stored 0.
    const auto kind = loot::FromInt(Key("DailyRewardCurrentItem", -1));
    ASSERT_TRUE(kind);
    EXPECT_TRUE(main_menu_grant::Handles(main_menu_grant::kDailyReward, *kind));
    const int quantity = Key("DailyRewardCurrentItemQuantity");
    EXPECT_EQ(TextOf("DailyRewardItemQuantity"), std::to_string(quantity));
    EXPECT_EQ(daily->DailyRewardItemImage->sprite->name, loot::Name(*kind));
    const std::string end = Prefs::GetString("DailyRewardEndTime");
    EXPECT_EQ(Key("DailyRewardTimeStarted"), 1);
    for (int restart = 0; restart < 2; ++restart) {
        EnterMenu();
        EXPECT_EQ(daily->dailyRewardLootItem, *kind);
        EXPECT_EQ(daily->LootItemQuantity, quantity);
        EXPECT_EQ(Prefs::GetString("DailyRewardEndTime"), end) << "the timer runs on";
    }
}

// The tile counts down on its counting colour, then invites the claim on the claim colour; a tap before that
// only plays the error sound.
TEST_F(DailyReward, ATapBeforeTheEndOnlyErrs) {
    StoreItem(LootItems::Chings, 150);
    EnterMenu();
    Frames(1);
    // No timer was stored, so entering the menu started a full one. After one frame slightly less
    // than 300 seconds remain, and the text drops the fraction: 299 seconds, or 00:04:59.
    EXPECT_EQ(TextOf("DailyRewardLowerText"), "00:04:59");
    EXPECT_EQ(daily->DailyRewardLowerStrip->color, daily->StripCounterColor);
    ASSERT_TRUE(Tap("DailyRewardButtonPanel"));
    EXPECT_EQ(ErrorSounds(), 1);
    // Longer than the 0.5 s delay of a real claim, so a payment wrongly started by the tap would
    // have arrived by now.
    RunSeconds(1);
    EXPECT_EQ(Key("Chings"), 0);

    // Resumes 0.05 s before the end. One frame, about 0.017 s, is still too early; six more bring
    // the total to about 0.12 s and pass it.
    engine->PauseApplication(StoredSecondsAhead("DailyRewardEndTime") - 0.05);
    Frames(1);
    EXPECT_FALSE(Claimable());
    Frames(6);
    EXPECT_TRUE(Claimable());
    EXPECT_EQ(TextOf("DailyRewardLowerText"), "Claim");
    EXPECT_EQ(daily->DailyRewardLowerStrip->color, daily->StripClaimColor);
}

// A claim pays 0.5 s after the tap, in one transaction with the next draw and the new timer.
TEST_F(DailyReward, AClaimPaysThenDrawsAgain) {
    StoreItem(LootItems::GreenMoti, 3);
    // With the flag set the menu keeps the stored end, one second in the past, and the reward is
    // ready at once. Without the flag it would start a new timer.
    Prefs::SetInt("DailyRewardTimeStarted", 1);
    stored_end_time::Write("DailyRewardEndTime", In(-1));
    EnterMenu();
    Frames(1);
    ASSERT_TRUE(Claimable());
    auto& store = Record();
    // Seeded before the tap so the draw made by the claim can be repeated below from the same
    // seed. This holds only while nothing else takes a number from the default generator in
    // between.
    engine::Random::Default().Seed(3);
    ASSERT_TRUE(Tap("DailyRewardButtonPanel"));
    EXPECT_TRUE(engine::Analytics::Events().back().name == "DailyRewardClaimed");
    EXPECT_TRUE(Shown("DailyRewardClaimVFX"));
    // The payment of the first tap is still pending, so the claim has to close at the tap itself
    // and not when the reward is paid.
    ASSERT_TRUE(Tap("DailyRewardButtonPanel"));
    EXPECT_EQ(ErrorSounds(), 1) << "claimed once";
    RunSeconds(0.4);
    EXPECT_FALSE(Prefs::HasKey("GreenMoti"));
    // Marks the writes made before the payment, so the transaction check covers only those of the
    // last 0.1 s.
    const std::size_t from = store.writes.size();
    RunSeconds(0.1);
    OneTransaction(from);
    EXPECT_EQ(Key("GreenMoti"), 3);
    EXPECT_TRUE(Toasted("3 Green Moti Recieved"));
    EXPECT_FALSE(Claimable());
    EXPECT_NEAR(StoredSecondsAhead("DailyRewardEndTime"), kTimer, 0.05);
    engine::Random::Default().Seed(3);
    const crate_items::Item next = crate_items::Draw();
    EXPECT_EQ(Key("DailyRewardCurrentItem"), int(next.kind));
    EXPECT_EQ(Key("DailyRewardCurrentItemQuantity"), next.quantity);
    EXPECT_EQ(TextOf("DailyRewardItemQuantity"), std::to_string(next.quantity));
    Frames(1);
    EXPECT_EQ(daily->DailyRewardLowerStrip->color, daily->StripCounterColor);
}

// The end is absolute: a clock set back makes the wait longer, one set forward makes the reward claimable.
TEST_F(DailyReward, AClockSetBackOrForwardMovesTheWait) {
    for (double days : {-2.0, 2.0}) {
        SCOPED_TRACE(days);
        // Without the flag the next entry starts a fresh timer, so each pass measures its own end
        // and not the one left by the pass before.
        Prefs::DeleteKey("DailyRewardTimeStarted");
        EnterMenu();
        const std::string end = Prefs::GetString("DailyRewardEndTime");
        MoveClock(days * 86400);
        EnterMenu();
        Frames(1);
        EXPECT_EQ(Prefs::GetString("DailyRewardEndTime"), end);
        // Two days back leave two days and 5 minutes to wait; two days forward lie far beyond the
        // 5 minutes.
        EXPECT_EQ(Claimable(), days > 0);
    }
}

// Damaged values: an item the tile never gives is drawn again; an end that cannot be read makes it claimable.
TEST_F(DailyReward, BadStoredValuesWarnAndPayNothingWrong) {
    struct Case {
        const char* what;
        int kind, quantity;
        const char* end;
        bool drawnAgain, claimable;
    };
    // A bad kind or quantity costs only the item: a new one is drawn and a fresh timer runs, so
    // nothing can be claimed yet. An unreadable end keeps the stored item and counts as already
    // over.
    for (const Case& c : {Case{"a kind it never gives", int(LootItems::DualKatanas4Lvl3), 1, nullptr, true, false},
                          Case{"no kind at all", 99, 2, nullptr, true, false},
                          Case{"a quantity of 0", int(LootItems::Chings), 0, nullptr, true, false},
                          Case{"an unreadable end", int(LootItems::Chings), 120, "tomorrow", false, true}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        // Repeated because the wipe also clears the prefs prepared in SetUp.
        CalendarDone();
        Prefs::SetInt("DailyRewardCurrentItem", c.kind);
        Prefs::SetInt("DailyRewardCurrentItemQuantity", c.quantity);
        // Cases without an end leave the started flag unset too, so the menu begins a normal
        // timer.
        if (c.end) {
            Prefs::SetString("DailyRewardEndTime", c.end);
            Prefs::SetInt("DailyRewardTimeStarted", 1);
        }
        // Opened before the menu is entered, since the stored item is checked on the way in.
        engine::LogCapture log;
        EnterMenu();
        Frames(1);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "drawn again"), c.drawnAgain);
        const auto kind = loot::FromInt(Key("DailyRewardCurrentItem"));
        ASSERT_TRUE(kind);
        EXPECT_TRUE(main_menu_grant::Handles(main_menu_grant::kDailyReward, *kind));
        EXPECT_GE(Key("DailyRewardCurrentItemQuantity"), 1);
        EXPECT_EQ(Claimable(), c.claimable);
    }
}

}  // namespace
