/*
 * Takes crates in the main menu's three slots from waiting through unlocking and ready to opened,
 * and checks stored keys, labels, sounds, toasts and analytics on the way. A test writes a crate
 * list to Prefs, enters the menu so the manager loads it, opens a slot's information panel and
 * presses its button, which acts on the slot opened last. CrateSlots holds the shared helpers,
 * ParallelUnlock repeats one test with and without ads, and CrateOpening brings a crate to ready
 * before its opening sequence. Prefs is the state shared with the manager, so the order of
 * storing, entering and refreshing matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Canvas.h"
#include "tests/world/MenuRewardsFixture.h"
#include "world/CrateLists.h"
#include "world/ExtraRewardCrates.h"
#include "world/MainMenuGrant.h"

namespace {

using menu_rewards_testing::MenuRewardsTest;
using menu_rewards_testing::Prefs;
using loot::LootItems;
using Slot = RewardCratesManager::SlotState;

constexpr double kUnlock = 5 * 60;  // the default unlock: 5 minutes

// SetUp's CalendarDone runs before a crate is stored. A test that wipes Prefs has to call it again
// before it enters the menu.
class CrateSlots : public MenuRewardsTest {
protected:
    void SetUp() override { CalendarDone(); }

    static void StoreMain(std::vector<std::string> list) { crate_lists::Save(crate_lists::kMainList, list); }
    // The default of -1 keeps a key that was never written apart from 999, the index stored for an
    // empty slot.
    static int SlotIndex(int slot) { return Key(RewardCratesManager::ListIndexKey(slot), -1); }
    // The menu with these crates, each already in its slot in list order.
    void EnterWith(std::vector<std::string> list) {
        // The list has to be in Prefs before EnterMenu, because the manager reads it while the
        // menu starts.
        StoreMain(std::move(list));
        EnterMenu();
    }
    void Open(int slot) { crates->OpenRewardInfoPanel(slot); }
    std::string UnlockLabel() { return TextOf("UnlockCrateButtonText"); }
    // An ad's result arrives some frames after the button press, so the tests let six frames pass
    // before they look at its effect.
    void AdDone() { Frames(6); }
    // Finds the newest event that reports a crate action. The name alone is not enough: the extra
    // crates panel also logs events called Variables, with other fields. Gives null when there is
    // none; otherwise it points into the event list itself, so the tests assert that it is not
    // null and read it at once.
    const engine::CustomEventRecord* LastVariables() const {
        const auto& events = engine::Analytics::Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == "Variables" && it->data.contains("RewardCrates")) return &*it;
        return nullptr;
    }
};

TEST_F(CrateSlots, TwoCratesFillTheFirstTwoSlotsWithTheirEndsFixed) {
    EnterWith({"CommonRewardCrate", "PremiumRewardCrate"});
    EXPECT_EQ(SlotIndex(0), 0);
    EXPECT_EQ(SlotIndex(1), 1);
    // Two crates for three slots: slot 2 gets 999 instead of a list position, and no end time,
    // since an end belongs to a slot that holds a crate.
    EXPECT_EQ(SlotIndex(2), 999);
    EXPECT_NEAR(StoredSecondsAhead("EndTimeCrate0"), kUnlock, 1e-3) << "fixed at the menu's first frame";
    EXPECT_FALSE(Prefs::HasKey("EndTimeCrate2"));
    EXPECT_TRUE(Shown("CrateLockedImage1"));
    EXPECT_FALSE(Shown("CrateLockedImage2"));
    // The image is chosen by slot and the sprite by the kind of crate: the premium crate in slot 1
    // uses sprite 2.
    EXPECT_EQ(crates->CrateLockedImages[1]->GetComponent<engine::Image>()->sprite, crates->CrateLockedSprites[2]);
    // A crate not started shows four units of the unlock's unit.
    EXPECT_EQ(TextOf("RewardCrateLowerText0"), "00:04:00");
    EXPECT_EQ(TextOf("RewardCrateUpperText0"), "Tap to Unlock");
    EXPECT_EQ(TextOf("RewardCrateLowerText2"), "Crate Slot");
    // An empty slot's button opens nothing.
    ASSERT_TRUE(Tap("RewardCrateSlot2"));
    EXPECT_FALSE(Shown("RewardCrateInfoPanel"));
    ASSERT_TRUE(Tap("RewardCrateSlot1"));
    EXPECT_TRUE(Shown("RewardCrateInfoPanel"));
    EXPECT_EQ(TextOf("CrateHeadingText"), "Premium Reward Crate");
}

// The information panel's button by the slot's state: its label, the ad icon and the Divine Ching button.
TEST_F(CrateSlots, TheUnlockButtonFollowsTheSlotsState) {
    EnterWith({"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"});
    struct Case {
        const char* what;
        int slot;
        Slot state;
        const char* label;
        bool adIcon, divineChing, remainingShown;
    };
    Open(0);
    EXPECT_EQ(crates->StateOf(0), Slot::Waiting);
    EXPECT_EQ(UnlockLabel(), "Start Unlocking");
    EXPECT_FALSE(Shown("UnlockCrateAdImage"));
    EXPECT_TRUE(Usable("OpenCrateWithDCButton"));
    EXPECT_EQ(TextOf("RewardCrateInfoPanelRemainingTimeText"), "Unlocking takes: 00:04:00");

    ASSERT_TRUE(Tap("UnlockCrateButton"));
    // These rows need slot 0 already started, because slot 1's label depends on its neighbour: a
    // waiting crate reads "Start Unlocking" when none is unlocking, and asks for an ad once one
    // is.
    const Case cases[] = {
        {"unlocking", 0, Slot::Unlocking, "Skip 5 Hours", true, true, true},
        {"waiting beside an unlocking crate", 1, Slot::Waiting, "Unlock in parallel", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.slot);
        EXPECT_EQ(crates->StateOf(c.slot), c.state);
        EXPECT_EQ(UnlockLabel(), c.label);
        EXPECT_EQ(Shown("UnlockCrateAdImage"), c.adIcon);
        EXPECT_EQ(Usable("OpenCrateWithDCButton"), c.divineChing);
        EXPECT_EQ(Shown("RewardCrateInfoPanelRemainingTimeText"), c.remainingShown);
    }
    Open(0);
    // The frame lets the countdown write its text. Slightly less than 300 s is left and the part
    // of a second is dropped, so 299 s reads 00:04:59.
    Frames(1);
    EXPECT_EQ(TextOf("RewardCrateInfoPanelRemainingTimeText"), "Unlocking takes: 00:04:59");
    // Part of the five minutes has already gone, so running the full length is sure to pass the
    // end.
    RunSeconds(kUnlock);
    EXPECT_EQ(crates->StateOf(0), Slot::Ready);
    Open(0);
    EXPECT_EQ(UnlockLabel(), "Open Now");
    EXPECT_FALSE(Shown("UnlockCrateAdImage"));
    EXPECT_FALSE(Usable("OpenCrateWithDCButton"));
    EXPECT_FALSE(Shown("RewardCrateInfoPanelRemainingTimeText"));
}

// The end is fixed when the crate enters its slot: once started, the countdown runs to it, and a crate that
// waited longer than its unlock is ready on the first frame after the start.
TEST_F(CrateSlots, AnUnlockRunsToTheEndFixedAtTheSlotsRefresh) {
    EnterWith({"CommonRewardCrate", "SpecialRewardCrate"});
    Open(0);
    // Plays are counted from here, so sounds from the menu's start do not matter: one more is
    // expected when the unlock starts and another when it ends.
    const int soundsBefore = Plays("TimerStartEndSound");
    crates->OnUnlockCrateButtonClick();
    EXPECT_EQ(Key("TimeStartedCrate0"), 1);
    EXPECT_EQ(Plays("TimerStartEndSound"), soundsBefore + 1);
    ASSERT_NE(LastVariables(), nullptr);
    EXPECT_EQ(std::get<std::string>(LastVariables()->data.at("RewardCrates")), "Crate Timer Started");
    // Starting sets no new end, so the time left is read from the stored key and not taken to be
    // 300 s. The runs stop 0.05 s before that end and about 0.05 s after it. In the first, 0.05 s
    // drops to 0 whole seconds, so the text reads 00:00:00 while the state is still Unlocking.
    const double left = StoredSecondsAhead("EndTimeCrate0");
    RunSeconds(left - 0.05);
    EXPECT_EQ(crates->StateOf(0), Slot::Unlocking);
    EXPECT_EQ(TextOf("RewardCrateLowerText0"), "00:00:00");
    RunSeconds(0.1);
    EXPECT_EQ(crates->StateOf(0), Slot::Ready);
    EXPECT_EQ(TextOf("RewardCrateLowerText0"), "Open");
    EXPECT_EQ(TextOf("RewardCrateUpperText0"), "Available");
    EXPECT_TRUE(Shown("RewardCrateNotificationIcon0"));
    EXPECT_TRUE(Shown("CrateUnlockedImage0"));
    EXPECT_EQ(Plays("TimerStartEndSound"), soundsBefore + 2);
    // A refresh keeps the ready look.
    crates->SetCrateSlots();
    EXPECT_EQ(TextOf("RewardCrateLowerText0"), "Open");

    // Slot 1 has waited its whole unlock and more.
    RunSeconds(10 * 60);
    EXPECT_EQ(crates->StateOf(1), Slot::Waiting);
    Open(1);
    crates->OnUnlockCrateButtonClick();
    EXPECT_EQ(crates->StateOf(1), Slot::Unlocking);
    // The press only marks the start; the end is compared with the clock in the frame that
    // follows.
    Frames(1);
    EXPECT_EQ(crates->StateOf(1), Slot::Ready);
}

// A second crate unlocks in parallel only after an ad: without one nothing changes.
class ParallelUnlock : public CrateSlots, public testing::WithParamInterface<bool> {};

TEST_P(ParallelUnlock, NeedsAnAd) {
    const bool adsFill = GetParam();
    // Whether an ad can be had is settled before the menu starts. The parameter is also the
    // expected outcome: start key, state and label change together when it is true and stay as
    // they were when it is false.
    StartServices(adsFill);
    EnterWith({"CommonRewardCrate", "SpecialRewardCrate"});
    // Slot 0 starts without an ad because no other crate is unlocking. That makes the press for
    // slot 1 a parallel unlock.
    Open(0);
    crates->OnUnlockCrateButtonClick();
    Open(1);
    crates->OnUnlockCrateButtonClick();
    AdDone();
    EXPECT_EQ(Prefs::HasKey("TimeStartedCrate1"), adsFill);
    EXPECT_EQ(crates->StateOf(1), adsFill ? Slot::Unlocking : Slot::Waiting);
    EXPECT_EQ(UnlockLabel(), adsFill ? "Skip 5 Hours" : "Unlock in parallel");
    EXPECT_EQ(Toasted("Ad not available"), !adsFill);
}

// Bool() runs the test with false and true, and the lambda turns the value into the last part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Ads, ParallelUnlock, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& shown) { return shown.param ? "Shown" : "NotAvailable"; });

// An ad skips time off an unlock: the toast names what was skipped, or says the crate is unlocked.
TEST_F(CrateSlots, ASkipMovesTheEndEarlier) {
    EnterWith({"CommonRewardCrate"});
    Open(0);
    // The first press starts the unlock and needs no ad. The second finds the crate unlocking and
    // asks for an ad that skips time.
    crates->OnUnlockCrateButtonClick();
    crates->OnUnlockCrateButtonClick();
    AdDone();
    // 5 minutes off the 5 that were left.
    EXPECT_LT(StoredSecondsAhead("EndTimeCrate0"), 0);
    EXPECT_GT(StoredSecondsAhead("EndTimeCrate0"), -0.5);
    EXPECT_TRUE(Toasted("Crate Unlocked"));
    EXPECT_EQ(crates->StateOf(0), Slot::Ready);

    Prefs::DeleteAll();
    CalendarDone();
    EnterWith({"SpecialRewardCrate"});
    // An end an hour away leaves time after the skip: 3600 - 300 = 3300 s. It replaces the end the
    // menu has just fixed, and SetCrateSlots makes the manager take it up.
    stored_end_time::Write("EndTimeCrate0", In(3600));
    crates->SetCrateSlots();
    Open(0);
    crates->OnUnlockCrateButtonClick();
    crates->OnUnlockCrateButtonClick();
    AdDone();
    EXPECT_NEAR(StoredSecondsAhead("EndTimeCrate0"), 3600 - kUnlock, 0.5);
    EXPECT_TRUE(Toasted("5 Minutes Skipped"));
    EXPECT_EQ(crates->StateOf(0), Slot::Unlocking);
}

// A Divine Ching ends the unlock at once, in one transaction with its spend; with none only the error plays.
TEST_F(CrateSlots, ADivineChingOpensAtOnce) {
    Prefs::SetInt("DivineChings", 0);
    EnterWith({"PremiumRewardCrate"});
    // The first look at a crate stores its contents, so it comes before the mark below; otherwise
    // those writes would be counted with the button's.
    Open(0);
    auto& store = Record();
    std::size_t from = store.writes.size();
    ASSERT_TRUE(Tap("OpenCrateWithDCButton"));
    EXPECT_EQ(ErrorSounds(), 1);
    EXPECT_EQ(store.writes.size(), from);
    EXPECT_EQ(crates->StateOf(0), Slot::Waiting);

    Prefs::SetInt("DivineChings", 3);
    // Setting the balance writes to Prefs too, so the mark is taken again after it. What follows
    // must be one transaction that takes the balance from 3 to 2 and ends the unlock.
    from = store.writes.size();
    ASSERT_TRUE(Tap("OpenCrateWithDCButton"));
    OneTransaction(from);
    EXPECT_EQ(Key("DivineChings"), 2);
    // The crate was still waiting, so the spend has to mark it as started as well; without that
    // flag a passed end would not make it ready.
    EXPECT_EQ(Key("TimeStartedCrate0"), 1);
    EXPECT_TRUE(Toasted("Crate Unlocked"));
    Frames(1);
    EXPECT_EQ(crates->StateOf(0), Slot::Ready);
    Open(0);
    EXPECT_EQ(UnlockLabel(), "Open Now");
}

// A crate's contents are drawn once, on its first look, and kept across opens and restarts.
TEST_F(CrateSlots, ContentsAreDrawnOnceAndKept) {
    EnterWith({"CommonRewardCrate"});
    // Entering the menu must not draw anything. The draw belongs to the first opening of the
    // panel, and its writes form one transaction so that count, kinds and quantities are stored
    // together.
    EXPECT_FALSE(Prefs::HasKey("0NumberOfRewardItemsToGive"));
    auto& store = Record();
    const std::size_t from = store.writes.size();
    Open(0);
    OneTransaction(from);
    const int count = Key("0NumberOfRewardItemsToGive");
    ASSERT_TRUE(count == 2 || count == 3);
    EXPECT_EQ(TextOf("CardsToGiveQuantity"), engine::Str("x", count));
    // These are copies, so the later comparisons are made against the first draw and not against
    // the manager's current fields.
    const auto items = crates->crateRewardItem;
    const auto quantities = crates->crateRewardItemQuantity;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The panel has places for three items. With a count of 2 the place RewardsItem2 must be
        // hidden, and its text and picture are not checked.
        EXPECT_EQ(Shown(engine::Str("RewardsItem", i)), i < count);
        if (i >= count) continue;
        EXPECT_EQ(TextOf(engine::Str("RewardItemQuantityText", i)), std::to_string(quantities[std::size_t(i)]));
        EXPECT_EQ(crates->RewardItemsImages[std::size_t(i)]->sprite->name, loot::Name(items[std::size_t(i)]));
    }
    crates->CloseRewardInfoPanel();
    Open(0);
    EXPECT_EQ(crates->crateRewardItem, items);
    // The menu is entered anew, so this look has to rebuild the contents from the stored keys; a
    // fresh draw could differ in kind or quantity.
    EnterMenu();
    Open(0);
    EXPECT_EQ(crates->crateRewardItem, items);
    EXPECT_EQ(crates->crateRewardItemQuantity, quantities);
    EXPECT_EQ(Key("0NumberOfRewardItemsToGive"), count);
}

// A stored item that no crate gives, or a count a crate cannot have, is drawn again with a warning.
TEST_F(CrateSlots, BadStoredContentsAreDrawnAgain) {
    struct Case {
        const char* what;
        int count, kind, quantity;
        const char* logged;
    };
    // Each row spoils one value. Item 1 is valid throughout, and in the last row item 0 is valid
    // too, while the count of 7 is outside the 2 or 3 a crate can have. Kinds are stored as plain
    // integers, which is how 77 can be there without being a kind.
    for (const Case& c : {Case{"a kind no crate gives", 2, int(LootItems::DivineChings), 5, "drawn again"},
                          Case{"no kind at all", 2, 77, 2, "drawn again"},
                          Case{"a quantity of 0", 2, int(LootItems::Chings), 0, "drawn again"},
                          Case{"a count of 7", 7, int(LootItems::Chings), 120, "0NumberOfRewardItemsToGive"}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        CalendarDone();
        Prefs::SetInt("0NumberOfRewardItemsToGive", c.count);
        // The leading digit of the key is the slot, the last one the item within the crate.
        Prefs::SetInt("0CrateRewardItem0", c.kind);
        Prefs::SetInt("0CrateRewardItemQuantity0", c.quantity);
        Prefs::SetInt("0CrateRewardItem1", int(LootItems::BlueMoti));
        Prefs::SetInt("0CrateRewardItemQuantity1", 1);
        engine::LogCapture log;
        EnterWith({"CommonRewardCrate"});
        Open(0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        const int count = Key("0NumberOfRewardItemsToGive");
        EXPECT_TRUE(count == 2 || count == 3);
        // The new draw is random, so the test checks the rule and not a value: the integer must
        // convert back to a kind, and the crate cards must be able to grant it, in a quantity of
        // at least 1.
        const auto kind = loot::FromInt(Key("0CrateRewardItem0"));
        ASSERT_TRUE(kind);
        EXPECT_TRUE(main_menu_grant::Handles(main_menu_grant::kCrateCards, *kind));
        EXPECT_GE(Key("0CrateRewardItemQuantity0"), 1);
    }
}

// The unlocks run on absolute instants: a clock set back makes the wait longer, one set forward shorter.
TEST_F(CrateSlots, AClockSetBackOrForwardMovesTheWaitNotTheEnd) {
    for (double days : {-2.0, 2.0}) {
        SCOPED_TRACE(days);
        Prefs::DeleteAll();
        CalendarDone();
        EnterWith({"CommonRewardCrate"});
        Open(0);
        crates->OnUnlockCrateButtonClick();
        // The stored text must come through unchanged, so entering the menu may not compute a new
        // end. Two days back leaves 172800 + 300 = 173100 s to wait; two days forward puts the end
        // about 172500 s in the past.
        const std::string end = Prefs::GetString("EndTimeCrate0");
        MoveClock(days * 86400);
        EnterMenu();
        EXPECT_EQ(Prefs::GetString("EndTimeCrate0"), end);
        Frames(1);
        EXPECT_EQ(crates->StateOf(0), days > 0 ? Slot::Ready : Slot::Unlocking);
        if (days < 0) {
            EXPECT_NEAR(StoredSecondsAhead("EndTimeCrate0"), 2 * 86400 + kUnlock, 1);
        }
    }
}

// Step by step: the stage for 6 s, the fade in, 0.4 s, the cards with the crate taken from its slot, the fade
// out; each card is claimed by its button, and the panel closes after the last claim.
class CrateOpening : public CrateSlots {
protected:
    // A ready crate in slot `slot` of these, its contents drawn.
    void Ready(std::vector<std::string> list, int slot = 0) {
        // Opening the panel selects the slot and draws its contents unless some are stored, so a
        // test that needs known cards calls StoreContents first. The Divine Ching then ends the
        // unlock, the frame makes the slot Ready, and the panel is opened again for the press that
        // opens the crate. A failed ASSERT_EQ leaves this helper only, not the calling test.
        EnterWith(std::move(list));
        Open(slot);
        Prefs::SetInt("DivineChings", 1);
        crates->OpenCrateWithDC();
        Frames(1);
        ASSERT_EQ(crates->StateOf(slot), Slot::Ready);
        Open(slot);
    }
    // Uses the manager's own keys, so the first look finds the contents and keeps them. They have
    // to be contents a crate can hold, two or three items with a quantity of at least 1, or they
    // are drawn again.
    void StoreContents(int slot, std::vector<std::pair<LootItems, int>> items) {
        Prefs::SetInt(RewardCratesManager::ItemCountKey(slot), int(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            Prefs::SetInt(RewardCratesManager::ItemKey(slot, int(i)), int(items[i].first));
            Prefs::SetInt(RewardCratesManager::ItemQuantityKey(slot, int(i)), items[i].second);
        }
    }
    float FadeAlpha() { return crates->FadeInFadeOutImage->color.a; }
};

TEST_F(CrateOpening, TheSequenceShowsTheCardsAndTakesTheCrateFromItsSlot) {
    StoreContents(0, {{LootItems::Chings, 150}, {LootItems::GreenMoti, 2}});
    Ready({"SpecialRewardCrate", "CommonRewardCrate"});
    // The times below are counted from this mark. Pairs of checks enclose a change, such as no
    // fade at 5.98 s and a fade at 6.03 s, so the exact frame does not matter.
    const double start = engine->clocks().time;
    ASSERT_TRUE(Tap("UnlockCrateButton"));
    ASSERT_NE(LastVariables(), nullptr);
    EXPECT_EQ(std::get<std::string>(LastVariables()->data.at("RewardCrates")), "Crate Reward Claimed");
    EXPECT_TRUE(Shown("CrateSetup"));
    EXPECT_FALSE(Shown("MainMenuCanvas"));
    EXPECT_TRUE(Shown("SetupSpecialRewardCrate"));
    EXPECT_FALSE(Shown("SetupCommonRewardCrate"));
    EXPECT_FLOAT_EQ(crates->BackgroundMusic->volume(), 0);
    EXPECT_FALSE(Tap("ContinueButton")) << "the stage takes every tap";

    RunUntilTime(start + 5.98);
    EXPECT_FALSE(Shown("FadeInFadeOutImage"));
    RunUntilTime(start + 6.03);
    EXPECT_TRUE(Shown("FadeInFadeOutImage"));
    EXPECT_GT(Plays("CrateFadeSFX"), 0);
    // The fade becomes full between 6.45 s and 6.6 s. The stage may give way to the menu only
    // behind full cover, so CrateSetup is still there at the first check and gone at the second.
    RunUntilTime(start + 6.45);
    EXPECT_TRUE(Shown("CrateSetup"));
    EXPECT_LT(FadeAlpha(), 1);
    RunUntilTime(start + 6.6);
    EXPECT_FLOAT_EQ(FadeAlpha(), 1);
    EXPECT_FALSE(Shown("CrateSetup"));
    EXPECT_TRUE(Shown("MainMenuCanvas"));
    EXPECT_FALSE(Shown("RewardCrateOpenedPanel"));

    // 0.4 s after the fade has covered the change the cards show: both items are stored at that moment.
    const int chings = Key("Chings");
    RunUntilTime(start + 6.9);
    EXPECT_FALSE(Shown("RewardCrateOpenedPanel"));
    RunUntilTime(start + 7.05);
    EXPECT_TRUE(Shown("RewardCrateOpenedPanel"));
    EXPECT_EQ(Key("Chings"), chings + 150);
    EXPECT_EQ(Key("GreenMoti"), 2);
    EXPECT_FALSE(Prefs::HasKey("0NumberOfRewardItemsToGive"));
    EXPECT_EQ(Key("RewardCratesListCount"), 1);
    EXPECT_EQ(Prefs::GetString("RewardCratesList_0"), "CommonRewardCrate");
    // Slot 0 held list index 0 and slot 1 index 1. With the first entry removed slot 1 points at
    // 0, and slot 0 becomes 999 because no extra crate waits to fill it.
    EXPECT_EQ(SlotIndex(0), 999);
    EXPECT_EQ(SlotIndex(1), 0);
    // Both keys go with the crate, or the next one in this slot would inherit its end and its
    // start.
    EXPECT_FALSE(Prefs::HasKey("EndTimeCrate0"));
    EXPECT_FALSE(Prefs::HasKey("TimeStartedCrate0"));
    EXPECT_TRUE(Shown("CrateCard0"));
    EXPECT_TRUE(Shown("CrateCard1"));
    EXPECT_FALSE(Shown("CrateCard2"));
    EXPECT_FALSE(Shown("CardFacePanel0"));
    EXPECT_EQ(TextOf("CardItemHeading0"), "Chings");
    EXPECT_EQ(TextOf("CardItemQuantity1"), "Quantity: 2");
    EXPECT_EQ(TextOf("CardClaimButtonText0"), "Claim");
    // The fade goes after 0.1 s more.
    RunUntilTime(start + 7.7);
    EXPECT_FALSE(Shown("FadeInFadeOutImage"));

    // A card turns by its own tap; its claim needs no turn.
    ASSERT_TRUE(Tap("CrateCard1"));
    EXPECT_TRUE(Shown("CardFacePanel1"));
    ASSERT_TRUE(Tap("CardClaimButton0"));
    EXPECT_TRUE(Toasted("150 Chings Recieved"));
    EXPECT_TRUE(Shown("CardClaimVFX0"));
    EXPECT_FALSE(Usable("CardClaimButton0"));
    // The button is disabled at once, but its label changes later, between 0.45 s and 0.55 s after
    // the claim.
    RunSeconds(0.45);
    EXPECT_EQ(TextOf("CardClaimButtonText0"), "Claim");
    RunSeconds(0.1);
    EXPECT_EQ(TextOf("CardClaimButtonText0"), "Claimed");
    EXPECT_EQ(Key("Chings"), chings + 150) << "the claim shows what the opening stored";
    ASSERT_TRUE(Tap("CardClaimButton1"));
    EXPECT_TRUE(Toasted("2 Green Moti Recieved"));
    // The panel is still up 2.5 s after the last claim and gone by 3.1 s. Its alpha must be back
    // at 1, or the next opening would show a transparent panel.
    RunSeconds(2.5);
    EXPECT_TRUE(Shown("RewardCrateOpenedPanel"));
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("RewardCrateOpenedPanel"));
    EXPECT_FLOAT_EQ(crates->BackgroundMusic->volume(), 1);
    EXPECT_FLOAT_EQ(crates->RewardCrateOpenedPanel->GetComponent<engine::CanvasGroup>()->alpha(), 1);
}

TEST_F(CrateOpening, TheOpeningStoresTheCrateInOneTransaction) {
    StoreContents(0, {{LootItems::Shuriken, 3}, {LootItems::Chings, 120}, {LootItems::BlueMoti, 1}});
    Prefs::SetInt("ExtraRewardCratesListCount", 1);
    Prefs::SetString("ExtraRewardCratesList_0", "PremiumRewardCrate");
    // The extra crate widens the transaction: the payout, the removal of the opened crate and the
    // move of the extra one have to be stored together. Its end is 1200 s away, so it is not
    // discarded during the seconds the sequence takes.
    stored_end_time::Write("ExtraCrateEndTime0", In(20 * 60));
    Ready({"CommonRewardCrate"});
    crates->OnUnlockCrateButtonClick();
    auto& store = Record();
    RunSeconds(6.9);
    // The mark is set at 6.9 s, just before the cards appear, and the window closes at 7.1 s, so
    // earlier writes are left out.
    const std::size_t from = store.writes.size();
    RunSeconds(0.2);
    ASSERT_TRUE(Shown("RewardCrateOpenedPanel"));
    OneTransaction(from);
    EXPECT_TRUE(Shown("CrateCard2"));
    EXPECT_EQ(Key("ShurikenStorage"), 3);
}

// The first extra crate moves into the list, and into the freed slot with an end of its own.
TEST_F(CrateOpening, AnExtraCrateMovesIntoTheFreedSlot) {
    Prefs::SetInt("ExtraRewardCratesListCount", 1);
    Prefs::SetString("ExtraRewardCratesList_0", "PremiumRewardCrate");
    stored_end_time::Write("ExtraCrateEndTime0", In(20 * 60));
    // Opening the middle slot moves several indices. The list loses index 1, so slot 2 goes from 2
    // to 1; the premium crate is then appended at index 2, and the freed slot 1 points there.
    Ready({"CommonRewardCrate", "SpecialRewardCrate", "CommonRewardCrate"}, 1);
    crates->OnUnlockCrateButtonClick();
    RunSeconds(7.2);
    EXPECT_EQ(crates->RewardCratesList,
              (std::vector<std::string>{"CommonRewardCrate", "CommonRewardCrate", "PremiumRewardCrate"}));
    EXPECT_EQ(Key("ExtraRewardCratesListCount"), 0);
    // The panel's own copy of the list has to shrink along with the stored count.
    EXPECT_TRUE(rewards->GetComponent<ExtraRewardCrates>()->ExtraRewardCratesList.empty());
    EXPECT_EQ(SlotIndex(0), 0);
    EXPECT_EQ(SlotIndex(1), 2);
    EXPECT_EQ(SlotIndex(2), 1);
    EXPECT_NEAR(StoredSecondsAhead("EndTimeCrate1"), kUnlock, 0.5) << "a fresh end";
    EXPECT_EQ(crates->StateOf(1), Slot::Waiting);
    EXPECT_EQ(crates->CrateLockedImages[1]->GetComponent<engine::Image>()->sprite, crates->CrateLockedSprites[2]);
}

// Every slot keeps its crate: the slots whose list index is above the opened crate's move down one.
TEST_F(CrateOpening, TheOtherSlotsKeepTheirCrates) {
    struct Case {
        std::array<int, 3> indices;  // of slots 0, 1, 2
        int opened;                  // slot
        std::array<int, 3> after;
        std::vector<std::string> list;
    };
    const std::vector<std::string> crates3{"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"};
    // In the last row slots 0, 1 and 2 hold indices 0, 2 and 1, and slot 2 is opened. Index 0
    // stays, index 2 becomes 1, and slot 2 becomes 999. Code that moved down the slots with a
    // higher number, and not those with a higher index, would pass the first two rows but fail
    // here.
    for (const Case& c : {Case{{0, 1, 2}, 0, {999, 0, 1}, {"SpecialRewardCrate", "PremiumRewardCrate"}},
                          Case{{0, 2, 1}, 0, {999, 1, 0}, {"SpecialRewardCrate", "PremiumRewardCrate"}},
                          Case{{0, 2, 1}, 2, {0, 1, 999}, {"CommonRewardCrate", "PremiumRewardCrate"}}}) {
        SCOPED_TRACE(engine::Str(c.indices[0], c.indices[1], c.indices[2], " opening slot ", c.opened));
        Prefs::DeleteAll();
        CalendarDone();
        for (int slot = 0; slot < 3; ++slot) {
            // Stored before the menu is entered, so the manager keeps this arrangement and does
            // not fill the slots in list order.
            Prefs::SetInt(RewardCratesManager::ListIndexKey(slot), c.indices[std::size_t(slot)]);
            stored_end_time::Write(RewardCratesManager::EndTimeKey(slot), In(600));
        }
        StoreContents(c.opened, {{LootItems::Chings, 100}, {LootItems::Chings, 100}});
        Ready(crates3, c.opened);
        // The name is copied before the opening changes the list. In the second row slot 1 holds
        // index 2, the premium crate, and must still name it once its index is 1.
        const std::string kept = c.opened == 0 ? crates->RewardCratesList[std::size_t(c.indices[1])] : "";
        crates->OnUnlockCrateButtonClick();
        RunSeconds(7.2);
        EXPECT_EQ(crates->RewardCratesList, c.list);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SlotIndex(slot), c.after[std::size_t(slot)]) << slot;
        if (c.opened == 0) {
            EXPECT_EQ(crates->RewardCratesList[std::size_t(SlotIndex(1))], kept);
        }
    }
}

// Only a damaged save opens a crate without contents: it still leaves its slot, no card shows, the music comes
// back.
TEST_F(CrateOpening, ACrateWithoutContentsStillLeavesItsSlot) {
    Ready({"CommonRewardCrate", "SpecialRewardCrate"});
    // Removed after Ready, because a look at the panel would draw the contents again.
    Prefs::DeleteKey("0NumberOfRewardItemsToGive");
    crates->OnUnlockCrateButtonClick();
    RunSeconds(7.2);
    EXPECT_FALSE(Shown("RewardCrateOpenedPanel"));
    EXPECT_EQ(crates->RewardCratesList, (std::vector<std::string>{"SpecialRewardCrate"}));
    EXPECT_FLOAT_EQ(crates->BackgroundMusic->volume(), 1);
}

}  // namespace
