/*
 * Checks the two crate lists kept in Prefs: the main list of up to three crates, and the extra
 * list, whose crates are discarded when their time runs out. RewardCrates adds a level's crate to
 * one or the other; ExtraRewardCrates shows the extra list in the main menu, counts it down and
 * removes entries. Both load from Prefs when they come up, so a test stores its lists and end
 * times first, then creates the component and runs frames. An end time is stored under its crate's
 * list position, so removing an entry has to move the later times with it.
 */
#include <gtest/gtest.h>

#include "platform/device/Analytics.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "scenes/world/LootScenes.h"
#include "tests/app/GameFixture.h"
#include "world/CrateLists.h"
#include "world/ExtraRewardCrates.h"
#include "world/RewardCrates.h"
#include "world/StoredEndTime.h"

namespace {

using engine::Prefs;

class RewardCratesTest : public game_testing::GameTest {
protected:
    engine::DateTime Now() const { return engine->clock().UtcNow(); }
    // The star unwraps the result of AddSeconds without a check, so the offset must give a valid
    // date. The tests stay within half an hour of now.
    engine::DateTime In(double seconds) const { return *Now().AddSeconds(seconds); }
    static void StoreMain(std::vector<std::string> crates) { crate_lists::Save(crate_lists::kMainList, crates); }
    static void StoreExtra(std::vector<std::string> crates) { crate_lists::Save(crate_lists::kExtraList, crates); }
    static std::string EndTimeText(int index) { return Prefs::GetString(crate_lists::EndTimeKey(index)); }

    // The component loads both lists as it is added, before a frame runs, so Prefs must hold the
    // wanted state before this call.
    RewardCrates& LevelCrates() { return *Object("Player").AddComponent<RewardCrates>(); }

    // The main menu's panel on its rewards object, past its first frame.
    ExtraRewardCrates& MainMenuPanel() {
        engine::GameObject& rewards = Object("MainMenuRewards");
        loot_scenes::AddExtraRewardCrates(rewards);
        // This frame also takes 1/60 s off the countdowns, which the expected times in the tests
        // allow for.
        Frames(1);
        return *rewards.GetComponent<ExtraRewardCrates>();
    }
    static std::string RowText(ExtraRewardCrates& panel, std::size_t row) {
        return panel.CrateRemainingTimeText[row] ? panel.CrateRemainingTimeText[row]->text : "<none>";
    }
    static int Rows(ExtraRewardCrates& panel) {
        int rows = 0;
        // A removed row can still be among the children with its destruction requested, so it is
        // left out; the bool adds 0 or 1.
        for (const auto& row : panel.ContentObject->children()) rows += !row->IsDestroyRequested();
        return rows;
    }
};

// A level crate fills the main list up to three; beyond, it waits in the extra list for 30 minutes.
TEST_F(RewardCratesTest, ALevelCrateGoesToTheMainListUntilItHoldsThree) {
    for (int held = 0; held <= 3; ++held) {
        SCOPED_TRACE(engine::Str(held, " held"));
        Prefs::DeleteAll();
        StoreMain(std::vector<std::string>(std::size_t(held), "CommonRewardCrate"));
        RewardCrates& crates = LevelCrates();
        crates.AddCrate("SpecialRewardCrate");
        // With 0, 1 or 2 crates held, the new one is stored at index `held` and gets no discard
        // time. With 3 held, the main list stays as it is and the crate becomes extra entry 0.
        if (held < 3) {
            EXPECT_EQ(Key("RewardCratesListCount"), held + 1);
            EXPECT_EQ(Prefs::GetString(engine::Str("RewardCratesList_", held)), "SpecialRewardCrate");
            EXPECT_EQ(Key("ExtraRewardCratesListCount"), 0);
            EXPECT_FALSE(Prefs::HasKey("ExtraCrateEndTime0"));
        } else {
            EXPECT_EQ(Key("RewardCratesListCount"), 3);
            EXPECT_EQ(Key("ExtraRewardCratesListCount"), 1);
            EXPECT_EQ(Prefs::GetString("ExtraRewardCratesList_0"), "SpecialRewardCrate");
            // An exact match is possible because no frame runs between AddCrate and this line, so
            // both use the same instant.
            EXPECT_EQ(EndTimeText(0), In(30 * 60).ToBinaryText());
        }
        EXPECT_TRUE(Prefs::HasKey("ExtraRewardCratesListCount")) << "both counts are stored";
    }
}

TEST_F(RewardCratesTest, TheLevelListsLoadWhatTheirCountsSay) {
    {
        RewardCrates& fresh = LevelCrates();
        EXPECT_TRUE(fresh.RewardCratesList.empty());
        EXPECT_TRUE(fresh.ExtraRewardCratesList.empty());
    }
    StoreMain({"CommonRewardCrate", "PremiumRewardCrate"});
    StoreExtra({"SpecialRewardCrate"});
    Prefs::SetString("RewardCratesList_2", "SpecialRewardCrate");  // beyond the count: ignored
    RewardCrates& loaded = LevelCrates();
    EXPECT_EQ(loaded.RewardCratesList, (std::vector<std::string>{"CommonRewardCrate", "PremiumRewardCrate"}));
    EXPECT_EQ(loaded.ExtraRewardCratesList, (std::vector<std::string>{"SpecialRewardCrate"}));
}

// A count that is negative or above the entries stored loads the entries there are, with a warning.
TEST_F(RewardCratesTest, ABadCountLoadsTheStoredEntriesOnly) {
    // Two entries are stored, so -2 is below any valid count and 7 is above what is there. Both
    // must load the two entries, which means the entries found decide and not the count.
    for (int count : {-2, 7}) {
        SCOPED_TRACE(count);
        Prefs::DeleteAll();
        StoreMain({"CommonRewardCrate", "SpecialRewardCrate"});
        Prefs::SetInt("RewardCratesListCount", count);
        engine::LogCapture log;
        RewardCrates& crates = LevelCrates();
        EXPECT_EQ(crates.RewardCratesList.size(), 2u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RewardCratesListCount"));
        EXPECT_EQ(Prefs::GetString("RewardCratesList_1"), "SpecialRewardCrate") << "nothing is lost";
    }
}

TEST_F(RewardCratesTest, TheMainMenuPanelCountsEachCrateDown) {
    StoreExtra({"PremiumRewardCrate"});
    // 330 s less the two frames is 329.97 s, which drops to 329 s, or 00:05:29. The slider counts
    // in minutes up to 30 and uses the same whole seconds: 5 + 29/60 = 5.483.
    stored_end_time::Write("ExtraCrateEndTime0", In(5 * 60 + 30));
    ExtraRewardCrates& panel = MainMenuPanel();
    Frames(1);
    EXPECT_TRUE(panel.NotificationIcon->activeSelf());
    ASSERT_EQ(panel.CrateSlider.size(), 1u);
    EXPECT_FLOAT_EQ(panel.CrateSlider[0]->maxValue(), 30);
    // Two frames of 1/60 s have passed since the end time was stored: the whole seconds still read 5:29.
    EXPECT_EQ(RowText(panel, 0), "DISCARD TIME: 00:05:29");
    EXPECT_NEAR(panel.CrateSlider[0]->value(), 5 + 29.0f / 60, 1e-4);
    EXPECT_EQ(panel.CrateImage[0]->sprite, panel.CrateSprites[2]);

    // The extra 1/60 s makes up for the one frame that follows, so exactly 330 s is left:
    // 00:05:30, or 5.5 on the slider. InitializeExtraCrateList makes the panel read the new end.
    stored_end_time::Write("ExtraCrateEndTime0", In(5 * 60 + 30 + 1.0 / 60));
    panel.InitializeExtraCrateList();
    Frames(1);
    EXPECT_EQ(RowText(panel, 0), "DISCARD TIME: 00:05:30");
    EXPECT_NEAR(panel.CrateSlider[0]->value(), 5.5f, 1e-4);
}

// The analytics event of the main menu's start carries the list's length.
TEST_F(RewardCratesTest, TheStartReportsTheListLength) {
    StoreExtra({"CommonRewardCrate", "CommonRewardCrate"});
    // Without an end in the future the crates would be discarded, so both get 600 s.
    stored_end_time::Write("ExtraCrateEndTime0", In(600));
    stored_end_time::Write("ExtraCrateEndTime1", In(600));
    MainMenuPanel();
    const auto& events = engine::Analytics::Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Variables");
    EXPECT_EQ(std::get<int>(events.back().data.at("ExtraRewardCratesListLength")), 2);
}

// Discarding entry 0 moves the later discard times down with their entries; the rows keep their times.
TEST_F(RewardCratesTest, ADiscardShiftsTheLaterEndTimes) {
    StoreExtra({"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"});
    // The ends are 600, 1200 and 1800 s away. After entry 0 is discarded, keys 0 and 1 must hold
    // the texts for 1200 and 1800 s.
    for (int i = 0; i < 3; ++i) stored_end_time::Write(crate_lists::EndTimeKey(i), In(600 * (i + 1)));
    const std::string second = EndTimeText(1), third = EndTimeText(2);
    ExtraRewardCrates& panel = MainMenuPanel();
    // The texts can be compared across the frame below because the whole seconds do not change:
    // 1200 s has become 1199.98 and then 1199.97, and both read 00:19:59.
    const std::string secondRow = RowText(panel, 1), thirdRow = RowText(panel, 2);
    panel.DiscardCrate(0);
    EXPECT_EQ(Key("ExtraRewardCratesListCount"), 2);
    EXPECT_EQ(EndTimeText(0), second);
    EXPECT_EQ(EndTimeText(1), third);
    EXPECT_EQ(panel.ExtraRewardCratesList, (std::vector<std::string>{"SpecialRewardCrate", "PremiumRewardCrate"}));
    Frames(1);
    EXPECT_EQ(Rows(panel), 2);
    EXPECT_EQ(RowText(panel, 0), secondRow);
    EXPECT_EQ(RowText(panel, 1), thirdRow);
}

// A crate added in the main menu gets its row at once, after the rows it joins.
TEST_F(RewardCratesTest, AnAddedExtraCrateGetsARow) {
    ExtraRewardCrates& panel = MainMenuPanel();
    EXPECT_FALSE(panel.NotificationIcon->activeSelf());
    // Both crates are added before a frame runs, so they share one end time, 1800 s from now.
    // After one frame 1799.98 s is left, which reads 00:29:59.
    panel.AddCrate("CommonRewardCrate");
    panel.AddCrate("SpecialRewardCrate");
    Frames(1);
    EXPECT_EQ(Rows(panel), 2);
    ASSERT_EQ(panel.CrateRemainingTimeText.size(), 2u);
    EXPECT_EQ(RowText(panel, 1), "DISCARD TIME: 00:29:59");
    EXPECT_TRUE(panel.NotificationIcon->activeSelf());
    EXPECT_NEAR(stored_end_time::Read("ExtraCrateEndTime1").SecondsSince(Now()), 30 * 60 - 1.0 / 60, 1e-3);
}

// Crates whose time ran out while the game was closed go on the first frame, and the dot with them.
TEST_F(RewardCratesTest, CratesThatRanOutWhileClosedGoOnTheFirstFrame) {
    StoreExtra({"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"});
    // Two neighbours have run out, so removing the first must not make the panel skip the second.
    // The 900 s crate moves from entry 2 to entry 0 and takes its end along, less the two frames
    // run.
    stored_end_time::Write("ExtraCrateEndTime0", In(-60));
    stored_end_time::Write("ExtraCrateEndTime1", In(-1));
    stored_end_time::Write("ExtraCrateEndTime2", In(900));
    ExtraRewardCrates& panel = MainMenuPanel();
    Frames(1);
    EXPECT_EQ(panel.ExtraRewardCratesList, (std::vector<std::string>{"PremiumRewardCrate"}));
    EXPECT_EQ(Key("ExtraRewardCratesListCount"), 1);
    EXPECT_NEAR(stored_end_time::Read("ExtraCrateEndTime0").SecondsSince(Now()), 900 - 2.0 / 60, 1e-3);
    EXPECT_TRUE(panel.NotificationIcon->activeSelf());
    // Now the last crate runs out as well, which leaves the list empty and must switch the
    // notification icon off.
    stored_end_time::Write("ExtraCrateEndTime0", In(-1));
    panel.InitializeExtraCrateList();
    Frames(1);
    EXPECT_TRUE(panel.ExtraRewardCratesList.empty());
    EXPECT_FALSE(panel.NotificationIcon->activeSelf());
}

// A time that is missing or not a number says so and discards its crate on the next frame.
TEST_F(RewardCratesTest, MissingOrUnreadableTimesWarnAndDiscard) {
    struct Case {
        const char* stored;  // nullptr: missing
        const char* logged;
    };
    // An empty text counts as missing, not as a bad format. The 20-digit number is too large for a
    // 64-bit integer. The last one fits, yet is refused too, so being a number is not enough: it
    // must also be a valid date.
    for (const Case& c : {Case{nullptr, "No saved endTime for crate index: 0"},
                          Case{"", "No saved endTime for crate index: 0"},
                          Case{"soon", "Invalid DateTime format for ExtraCrateEndTime0: soon. Error: "},
                          Case{"99999999999999999999", "Invalid DateTime format for ExtraCrateEndTime0"},
                          Case{"3155378976000000000", "Invalid DateTime format for ExtraCrateEndTime0"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        Prefs::DeleteAll();
        StoreExtra({"CommonRewardCrate"});
        if (c.stored) Prefs::SetString("ExtraCrateEndTime0", c.stored);
        // Capture has to begin before the panel is created, because the message is logged while it
        // starts.
        engine::LogCapture log;
        ExtraRewardCrates& panel = MainMenuPanel();
        EXPECT_TRUE(log.Contains(c.logged));
        Frames(1);
        EXPECT_TRUE(panel.ExtraRewardCratesList.empty());
        EXPECT_EQ(Key("ExtraRewardCratesListCount"), 0);
        // The panel goes before the next case, so it cannot act on the list stored there; the
        // frame lets the destruction take place.
        engine::Destroy(&panel.gameObject());
        Frames(1);
    }
}

TEST_F(RewardCratesTest, TheCratesButtonTogglesThePanelAndTheBackgroundClosesIt) {
    ExtraRewardCrates& panel = MainMenuPanel();
    EXPECT_FALSE(panel.ExtraCratesPanel->activeSelf());
    ASSERT_TRUE(Tap("CratesButton"));
    EXPECT_TRUE(panel.ExtraCratesPanel->activeSelf());
    EXPECT_TRUE(panel.SelectedIcon->activeSelf());
    EXPECT_TRUE(panel.BackgroundPanel->gameObject().activeSelf());
    // Beside the panel, in a corner of the screen.
    auto outcome = engine::UISystem::Get().QueueTap({20, 20});
    Frames(1);
    ASSERT_TRUE(outcome->clicked);
    EXPECT_FALSE(panel.ExtraCratesPanel->activeSelf());
    EXPECT_FALSE(panel.SelectedIcon->activeSelf());
    EXPECT_FALSE(panel.BackgroundPanel->gameObject().activeSelf());
}

}  // namespace
