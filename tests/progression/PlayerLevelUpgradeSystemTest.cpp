/*
 * Spends shinju on the shrine's level-up page and checks the values, colours and buttons that
 * follow. Clicks change only the page's own integers; the confirm writes them to the preferences,
 * and showing the page again reads them back. Tests therefore store their starting numbers before
 * the page opens or reload it afterwards, and compare Value, which is pending, with Key, which is
 * stored.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Prefs;
using V = PlayerLevelUpgradeSystem::Value;

namespace {

class LevelUpPage : public shrine_testing::ShrineTest {
protected:
    PlayerLevelUpgradeSystem* page = nullptr;

    // Shinju is stored first because the page takes its numbers from the store when it opens.
    void OpenPage(int shinju) {
        Prefs::SetInt("Shinju", shinju);
        EnterAtCheckpoint();
        OpenMenu();
        page = &OpenLevelUpPage();
    }
    int Value(V v) const { return page->value(v); }
    // The page as a fresh showing finds the store.
    void Reload(int shinju) {
        // The order matters: the store fills the integers, the texts are made from the integers,
        // and the buttons are reset last. Points not yet confirmed are lost on the way.
        Prefs::SetInt("Shinju", shinju);
        page->UpdateAllIntegerValuesFromPlayerPrefs();
        page->UpdateAllTextValuesFromIntegerValues();
        page->ResetButtons();
    }
    bool DownOn(const char* button) { return ButtonOf(button).interactable; }
};

}  // namespace

// Every case predicts the whole set of values, not just the ones that should rise. A click on
// Health, for instance, must give Health + 1, MaxHealth + 8, one level more and one shinju less,
// and leave the rest as it was.
TEST_F(LevelUpPage, EachCoreStatRaisesItsDerivedValues) {
    struct Case {
        const char* stat;
        const char* up;  // the entry point
        std::vector<std::pair<V, int>> raised;
    };
    const Case cases[] = {
        {"Health", "OnHealthUpButtonClick", {{V::Health, 1}, {V::MaxHealth, 8}}},
        {"Skills", "OnSkillsUpButtonClick",
         {{V::Skills, 1}, {V::AttackPower, 1}, {V::SatchelCapacity, 1}, {V::UramiMultiplierDeathStab, 1},
          {V::EnemyVulnerableState, 1}}},
        {"Awareness", "OnAwarenessUpButtonClick",
         {{V::Awareness, 1}, {V::UramiMultiplier, 1}, {V::PerfectDodgeTiming, 1}}},
        {"Body", "OnBodyUpButtonClick",
         {{V::Body, 1}, {V::ManaPerHit, 1}, {V::ElixirDuration, 1}}},
        {"Luck", "OnLuckUpButtonClick",
         {{V::Luck, 1}, {V::CommonTresureChances, 1}, {V::EnemyLootChances, 1}, {V::RareItemsLootChances, 1}}},
    };
    OpenPage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        // Drops the point spent by the previous case and gives back the one shinju this case
        // needs.
        Reload(1);
        const auto before = page->Values;
        // Calls the method by its name, so the test also covers the text by which it is reached.
        page->SendMessage(c.up);
        auto expected = before;
        expected[V::CurrentShinju] -= 1;
        expected[V::PlayerLevel] += 1;
        for (const auto& [value, by] : c.raised) expected[value] += by;
        EXPECT_EQ(page->Values, expected);
        EXPECT_EQ(ColourOf(("Shrine" + std::string(c.stat) + "Text").c_str()), PlayerLevelUpgradeSystem::kGreen);
        EXPECT_EQ(ColourOf("ShrinePlayerLevelText"), PlayerLevelUpgradeSystem::kLevelCyan);
        EXPECT_TRUE(DownOn((std::string(c.stat) + "DownButton").c_str()));
        EXPECT_TRUE(Shown("UpgradeConfirmButton"));
        EXPECT_EQ(Key("PlayerLevel"), before[V::PlayerLevel]) << "nothing is stored before the confirm";
    }
}

// The steps of a case are clicks made one after another on the same page, with one value checked
// after each. Each down click has to undo exactly what its matching up click did, even when that
// was nothing.
TEST_F(LevelUpPage, TheEdgesOfTheDerivedRules) {
    struct Step {
        const char* click;  // the entry point
        V value;
        int expected;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        GameDifficulty::DifficultyMode difficulty;
        std::vector<Step> steps;
    };
    // Three clicks from 28 give 29, 30 and 30. The first click down then leaves 30, as the third
    // one up added nothing, and the next two give 29 and 28. The multiplier and the dodge window
    // gain nothing at Awareness 20 but one at 21, and lose it again on the way back.
    const Case cases[] = {
        {"Easy at the vulnerable cap",
         {{"EnemyVulnerableState", 30}},
         GameDifficulty::DifficultyMode::Easy,
         {{"OnSkillsUpButtonClick", V::EnemyVulnerableState, 30}, {"OnSkillsDownButtonClick", V::EnemyVulnerableState, 30}}},
        {"Skills 28 to the cap and back",
         {{"EnemyVulnerableState", 28}},
         GameDifficulty::DifficultyMode::Normal,
         {{"OnSkillsUpButtonClick", V::EnemyVulnerableState, 29},
          {"OnSkillsUpButtonClick", V::EnemyVulnerableState, 30},
          {"OnSkillsUpButtonClick", V::EnemyVulnerableState, 30},
          {"OnSkillsDownButtonClick", V::EnemyVulnerableState, 30},
          {"OnSkillsDownButtonClick", V::EnemyVulnerableState, 29},
          {"OnSkillsDownButtonClick", V::EnemyVulnerableState, 28}}},
        {"Awareness 19, 20, 21 and back",
         {{"CoreStatAwareness", 19}, {"UramiMulitplier", 10}, {"Mana", 5}},
         GameDifficulty::DifficultyMode::Normal,
         {{"OnAwarenessUpButtonClick", V::UramiMultiplier, 10},
          {"OnAwarenessUpButtonClick", V::UramiMultiplier, 11},
          {"OnAwarenessDownButtonClick", V::UramiMultiplier, 10},
          {"OnAwarenessDownButtonClick", V::UramiMultiplier, 10}}},
        {"Awareness 19, 20, 21: the dodge window alike",
         {{"CoreStatAwareness", 19}, {"PerfectDodgeWindow", 4}, {"Mana", 5}},
         GameDifficulty::DifficultyMode::Normal,
         {{"OnAwarenessUpButtonClick", V::PerfectDodgeTiming, 4},
          {"OnAwarenessUpButtonClick", V::PerfectDodgeTiming, 5},
          {"OnAwarenessDownButtonClick", V::PerfectDodgeTiming, 4},
          {"OnAwarenessDownButtonClick", V::PerfectDodgeTiming, 4}}},
        {"a Mana block at Awareness 5",
         {{"CoreStatAwareness", 4}, {"Mana", 2}, {"ManaUpgradeBarValue", 4}},
         GameDifficulty::DifficultyMode::Normal,
         {{"OnAwarenessUpButtonClick", V::Mana, 3}, {"OnAwarenessDownButtonClick", V::Mana, 2}}},
    };
    OpenPage(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDifficulty::currentDifficultyMode = c.difficulty;
        // Keys stored by earlier cases stay in place, so a case has to set each starting value
        // that it depends on.
        for (const auto& [key, value] : c.stored) Prefs::SetInt(key, value);
        // Comes after the stored keys so that the page sees them. Three shinju cover the longest
        // case, which clicks up three times.
        Reload(3);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            page->SendMessage(c.steps[i].click);
            EXPECT_EQ(Value(c.steps[i].value), c.steps[i].expected) << "after click " << i + 1;
        }
    }
}

TEST_F(LevelUpPage, TheManaBarCountsTowardTheNextBlock) {
    Prefs::SetInt("CoreStatAwareness", 4);
    Prefs::SetInt("Mana", 2);
    Prefs::SetInt("ManaUpgradeBarValue", 4);
    OpenPage(1);
    page->OnAwarenessUpButtonClick();
    // The step to Awareness 5 fills the bar, which starts again from 0 as Mana gains a block.
    EXPECT_FLOAT_EQ(page->ManaUpgradeBar->value(), 0);
    EXPECT_EQ(ColourOf("ShrineManaText"), PlayerLevelUpgradeSystem::kGreen);
    page->OnAwarenessDownButtonClick();
    // Taking the point back puts the bar one step short of full and removes the block, so Mana is
    // white again.
    EXPECT_FLOAT_EQ(page->ManaUpgradeBar->value(), page->ManaUpgradeBar->maxValue() - 1);
    EXPECT_EQ(ColourOf("ShrineManaText"), PlayerLevelUpgradeSystem::kWhite);
    // With no pending point left there is nothing to take back or confirm, and the level returns
    // to its usual colour.
    EXPECT_FALSE(DownOn("AwarenessDownButton"));
    EXPECT_FALSE(Shown("UpgradeConfirmButton"));
    EXPECT_EQ(ColourOf("ShrinePlayerLevelText"), PlayerLevelUpgradeSystem::kLevelYellow);
}

TEST_F(LevelUpPage, WithoutShinjuAnUpClickErrs) {
    OpenPage(0);
    EXPECT_EQ(ColourOf("ShrineCurrentShinjuValue"), PlayerLevelUpgradeSystem::kRed);
    const auto before = page->Values;
    // Counted before the click, so that only a sound played by the click itself makes the
    // difference of one.
    const int errors = Plays("ErrorSFX");
    page->OnLuckUpButtonClick();
    // Gives the animator a frame to enter the glow state that is checked below.
    Frames(1);
    EXPECT_EQ(page->Values, before);
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(page->ShinjuValueGlow->GetCurrentAnimatorStateInfo(0).name(), "EnableAndFadeOutOnce");
}

TEST_F(LevelUpPage, TheConfirmStoresTheLevelAndTheLevelEventsComeOnce) {
    Prefs::SetInt("PlayerLevel", 10);
    OpenPage(5);
    for (int i = 0; i < 3; ++i) page->OnHealthUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Key("PlayerLevel"), 13);
    EXPECT_EQ(Key("CoreStatHealth"), 3);
    // Three points of 8 each on top of the starting 100.
    EXPECT_EQ(Key("MaxHealth"), 124);
    EXPECT_EQ(Key("Shinju"), 2);
    EXPECT_EQ(Key("lvl15"), 0);
    EXPECT_FALSE(Shown("UpgradeConfirmButton"));
    // A confirmed point is final: Health can no longer be lowered below the stored 3.
    EXPECT_FALSE(DownOn("HealthDownButton"));
    EXPECT_EQ(ColourOf("ShrineHealthText"), PlayerLevelUpgradeSystem::kWhite);
    EXPECT_EQ(Analytics("reach_level15"), 0);

    // Two more points use up the two shinju left and take the level from 13 to exactly 15.
    page->OnSkillsUpButtonClick();
    page->OnSkillsUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Key("PlayerLevel"), 15);
    EXPECT_EQ(Key("lvl15"), 1);
    EXPECT_EQ(Analytics("reach_level15"), 1);
    // Level 16 and beyond do not send it again.
    Prefs::SetInt("Shinju", 1);
    // The shinju was written straight to the store, so the page has to read it before it can spend
    // it.
    page->UpdateAllIntegerValuesFromPlayerPrefs();
    page->OnBodyUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Analytics("reach_level15"), 1);
}

// Calls the step count directly with before and after pairs for awareness, mana and level, so no
// page needs to be open. The value before is not counted and the value after is: 10 to 13 covers
// levels 11, 12 and 13.
TEST_F(LevelUpPage, TheAchievementStepsOfAConfirm) {
    using P = PlayerLevelUpgradeSystem;
    // Levels 10 to 13: three swordsman steps.
    EXPECT_EQ(P::StepsOfConfirm(0, 0, 2, 2, 10, 13).ultimateSwordsman, 3);
    EXPECT_EQ(P::StepsOfConfirm(0, 0, 2, 2, 14, 21).ultimateSwordsman, 3);  // 16, 18, 20; not 15, 17, 19, 21
    // Awareness 4 to 12: point 5 counts for all three, 6 to 10 for two, 11 and 12 for one.
    const auto awareness = P::StepsOfConfirm(4, 12, 2, 4, 10, 18);
    EXPECT_EQ(awareness.vigilance, 1);
    // Points 5 to 10 make six steps.
    EXPECT_EQ(awareness.superVigilance, 6);
    // Points 5 to 12 make eight steps.
    EXPECT_EQ(awareness.hyperVigilance, 8);
    // Mana went from 2 to 4, one step for each block.
    EXPECT_EQ(awareness.manaHungry, 2);
    // Points 21 to 25 no longer count toward it.
    EXPECT_EQ(P::StepsOfConfirm(20, 25, 5, 5, 30, 35).hyperVigilance, 0);
}

// Leaving the tab without a confirm stores nothing, so coming back reads the two shinju and the
// Health of 0 again.
TEST_F(LevelUpPage, ShowingThePageAgainDropsThePendingPoints) {
    OpenPage(2);
    page->OnHealthUpButtonClick();
    page->OnHealthUpButtonClick();
    EXPECT_EQ(Value(V::CurrentShinju), 0);
    OpenTab("RestButton");
    OpenTab("LevelUpgradeButton");
    EXPECT_EQ(Value(V::CurrentShinju), 2);
    EXPECT_EQ(Value(V::Health), 0);
    EXPECT_FALSE(DownOn("HealthDownButton"));
    EXPECT_FALSE(Shown("UpgradeConfirmButton"));
    EXPECT_EQ(TextOf("ShrineCurrentShinjuValue"), "2");
}

TEST_F(LevelUpPage, AStatThatCannotBeReadStartsAtItsStartingValue) {
    // One key holds a text where a number is expected. MaxHealth then reads as 100, and the
    // confirm below replaces the text with 100 + 8 = 108.
    Prefs::SetString("MaxHealth", "lots");
    Prefs::DeleteKey("AttackPower");
    OpenPage(1);
    EXPECT_EQ(Value(V::MaxHealth), 100);
    page->OnHealthUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Key("MaxHealth"), 108);
}

TEST_F(LevelUpPage, TheDescriptionButtonsExplainTheirStat) {
    OpenPage(0);
    ASSERT_TRUE(Tap("ShrineSatchelCapacityButton"));
    EXPECT_EQ(TextOf("ShrineDescriptionText"), "Total amount of quantifiable items you can keep.");
    EXPECT_GT(Plays("StatClickSound"), 0);
}

// Opens the same page from the main menu, with no checkpoint entered. The stored level has to rise
// here too, and the effect object has to exist in the scene after the confirm.
TEST_F(LevelUpPage, InTheMainMenuTheConfirmRefreshesTheMenusLevel) {
    Prefs::SetInt("Shinju", 1);
    Prefs::SetInt("PlayerLevel", 10);
    EnterMainMenu();
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(0.6);
    page = &OpenLevelUpPage();
    page->OnHealthUpButtonClick();
    page->OnUpgradeButtonClick();
    EXPECT_EQ(Key("PlayerLevel"), 11);
    EXPECT_NE(engine->Find("LevelupVFX(Clone)"), nullptr);
}
