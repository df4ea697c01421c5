/*
 * Checks the pause menu's grid of sword abilities: which attacks sit in which level row, how far
 * the level bar grows, and what a tapped cell offers. OpenGrid stores the player's level, enters
 * the level, puts the Shinju and Urami in hand and opens one kind's list; the tests then read the
 * menu's objects. The bar is driven by real time, so its tests advance real seconds instead of
 * game time. Choices made with the buttons are checked in the store and in the static field of
 * SwordSpecialAttacks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/UramiAndShinju.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuFixture.h"
#include "platform/ui/RectTransform.h"
#include "player/SwordSpecialAttacks.h"

using engine::Prefs;

namespace {

class AbilityGrid : public menu_testing::PauseMenuTest {
protected:
    // A level player with the Urami for `shinju` more levels and a share of the next.
    void OpenGrid(int list, int level, int shinju = 0, float share = 0) {
        // The level is stored before entering, while the wallet's statics are written after the
        // 0.3 s, or the wallet's start could overwrite them.
        Prefs::SetInt("PlayerLevel", level);
        Enter();
        RunSeconds(0.3);  // the wallet's own start has run
        UramiAndShinju::ShinjuAvailableForConversion = shinju;
        // The share is taken of the level after those the Shinju pay for, cut to whole Urami. For
        // level 13 with 2 Shinju and 0.5 it is half of what level 16 requires.
        UramiAndShinju::RemainingUrami = int(share * float(UramiAndShinju::UramiRequiredForLevel(level + shinju + 1)));
        OpenList(list);
    }
    // Local heights, which fall from the top of the grid downwards: a bar's length is its top
    // minus the row's height.
    float Y(const engine::GameObject& o) { return o.transform().localPosition().y; }
    // The grid is indexed by the level itself, so row 10 is element 10.
    engine::GameObject& Row(int level) { return *menu->AllAbilitiesLevelGrid[std::size_t(level)]; }
    // The fill's grown length: its share of the bar's rectangle.
    float BarHeight() {
        const engine::RectTransform& fill = *menu->AbilitiesPanelLevelBarInner;
        return fill.GetComponent<engine::Image>()->fillAmount() * fill.sizeDelta().y;
    }
    float BarTop() { return Y(menu->AbilitiesPanelLevelBarInner->gameObject()); }
    // The bar's length once it has grown (1.58 s of real time).
    float GrownBar() {
        // Slightly more than the 1.58 s, so the growth is surely over. Game time would not do
        // here, since the bar grows while the game stands still.
        RunRealSeconds(1.7);
        return BarHeight();
    }
    bool Lit(int level) { return Row(level).transform().GetChild(1)->GetChild(0)->gameObject().activeSelf(); }
    std::vector<std::string> Cells(int level) {
        std::vector<std::string> cells;
        // The first two children belong to the row itself, the second one holding the light that
        // Lit reads; ability cells start at index 2.
        for (int i = 2; i < Row(level).transform().childCount(); ++i) cells.push_back(Row(level).transform().GetChild(i)->gameObject().name());
        return cells;
    }
};

TEST_F(AbilityGrid, EachLevelRowHoldsTheAttacksThatUnlockThere) {
    OpenGrid(PauseMenu::DualKatanaAbilitiesGrid, 12);
    EXPECT_EQ(menu->MaxAbilitiesLevelRequirement, 20);
    EXPECT_FALSE(Shown("EquipmentPanel"));
    EXPECT_TRUE(Shown("EquipmentAbilitiesListPanel"));
    EXPECT_FALSE(Shown("AbilitiesInfoPanel"));
    using Cells_ = std::vector<std::string>;
    EXPECT_EQ(Cells(10), Cells_{"AbilityCellSwordThrustAttack"});
    EXPECT_EQ(Cells(11), Cells_{"AbilityCellGreatSwordThrustAttack"});
    EXPECT_EQ(Cells(12), Cells_{"AbilityCellTwinSwordsThrustAttack"});
    EXPECT_EQ(Cells(13), Cells_{"AbilityCellSwordDimensionSlash"});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Cells(14), (Cells_{"AbilityCellGreatSwordFierySlices", "AbilityCellTwinSwordsPiercingDragon"}));
    EXPECT_EQ(Cells(16), Cells_{"AbilityCellTwinSwordsDragonClaws"});
    EXPECT_EQ(Cells(18), Cells_{"AbilityCellSwordDragonWrath"});
    EXPECT_EQ(Cells(20), Cells_{"AbilityCellGreatSwordDragonBreath"});
    // Levels without an attack still have a row, only without cells.
    for (int empty : {15, 17, 19}) EXPECT_TRUE(Cells(empty).empty()) << empty;
    // Labels: reached levels in yellow.
    const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
    for (int level = 10; level <= 20; ++level) {
        const auto* label = Row(level).GetComponentInChildren<engine::Text>(true);
        EXPECT_EQ(label->text, engine::Str("LEVEL ", level));
        EXPECT_EQ(label->color, level <= 12 ? yellow : engine::Color::White()) << level;
    }
    // Only the dual katana's cells answer a tap.
    EXPECT_FALSE(ButtonOf("AbilityCellGreatSwordFierySlices").interactable);
    // The list decides this, not the level: the thrust attack's level 10 is reached at level 12
    // and its cell is still dead, while PiercingDragon, which needs 14, can be tapped.
    EXPECT_FALSE(ButtonOf("AbilityCellSwordThrustAttack").interactable);
    EXPECT_TRUE(ButtonOf("AbilityCellTwinSwordsPiercingDragon").interactable);
    EXPECT_EQ(SpriteOf("AbilityCellTwinSwordsPiercingDragon"), "<none>") << "the cell's own image is its background";
    EXPECT_EQ(Find("AbilityCellTwinSwordsPiercingDragon").GetComponent<PauseMenuAbilityItemBlock>()->Image->sprite->name,
              "TwinSwordsPiercingDragon");
}

// Where the bar ends, for the level and the Urami in hand.
TEST_F(AbilityGrid, TheBarGrowsToTheLevelWithinReach) {
    struct Case {
        int level, shinju;
        float share;
        int endsAt;        // the row it ends at
        float pastToNext;  // and its share of the way to the next row
    };
    // Level 13 with 2 Shinju reaches 15 and goes half the way to 16. Level 5 lies below the first
    // row, so the bar ends at row 10 and the share is ignored. 18 with 5 would be 23 and is held
    // at 20, the last row, where a share adds nothing either.
    for (const Case c : {Case{12, 0, 0, 12, 0}, Case{13, 2, 0.5f, 15, 0.5f}, Case{5, 0, 0.5f, 10, 0},
                         Case{20, 0, 0.5f, 20, 0}, Case{18, 5, 0.3f, 20, 0}}) {
        SCOPED_TRACE(engine::Str("level ", c.level, " + ", c.shinju));
        OpenGrid(PauseMenu::KatanaAbilitiesGrid, c.level, c.shinju, c.share);
        EXPECT_FLOAT_EQ(BarHeight(), 0) << "the bar starts from nothing";
        float expected = BarTop() - Y(Row(c.endsAt));
        // The next row is looked up only when there is a share, so a bar that ends at row 20 never
        // asks for a row 21.
        if (c.pastToNext > 0) expected += std::fabs(Y(Row(c.endsAt + 1)) - Y(Row(c.endsAt))) * c.pastToNext;
        EXPECT_NEAR(GrownBar(), expected, 0.5f);
        EXPECT_FLOAT_EQ(menu->AbilitiesPanelLevelBarOuter->sizeDelta().y,
                        Y(menu->AbilitiesPanelLevelBarOuter->gameObject()) - Y(Row(20)));
        // The lights follow the level within reach, not the level held: 13 with 2 Shinju lights
        // rows 14 and 15 too.
        for (int level = 10; level <= 20; ++level) EXPECT_EQ(Lit(level), level <= c.endsAt) << level;
    }
}

TEST_F(AbilityGrid, TheBarTakesItsTimeInRealSecondsWhileTheGameStandsStill) {
    OpenGrid(PauseMenu::KatanaAbilitiesGrid, 20);
    RunRealSeconds(0.7);
    const float half = BarHeight();
    const float full = BarTop() - Y(Row(20));
    // 0.7 s of 1.58 s is about 0.44 of an even growth, so the length has to lie between 0.3 and
    // 0.6 of the full one.
    EXPECT_GT(half, 0.3f * full);
    EXPECT_LT(half, 0.6f * full);
    RunRealSeconds(1.0);
    EXPECT_FLOAT_EQ(BarHeight(), full);
}

TEST_F(AbilityGrid, ALockedAttackShowsWhatItNeeds) {
    // One level short of the 20 that DragonBreath needs. The cell still answers the tap, but the
    // panel offers the locked button in place of Equip and Unequip.
    OpenGrid(PauseMenu::GreatKatanaAbilitiesGrid, 19);
    ASSERT_TRUE(Tap("AbilityCellGreatSwordDragonBreath"));
    EXPECT_TRUE(Shown("AbilitiesInfoPanel"));
    EXPECT_TRUE(Shown("AbilitiesInfoPanelLockedButton"));
    EXPECT_FALSE(Shown("AbilitiesInfoPanelEquipButton"));
    EXPECT_FALSE(Shown("AbilitiesInfoPanelUnequipButton"));
    EXPECT_EQ(TextOf("AbilitiesInfoPanelManaRequiredText"), "3");
    EXPECT_EQ(TextOf("AbilitiesInfoPanelLevelRequiredText"), "20");
    EXPECT_EQ(TextOf("AbilitiesInfoPanelAwarenessRequiredText"), "5");
    EXPECT_TRUE(Shown("GreatSwordDragonBreath"));
    EXPECT_FALSE(Shown("GreatSwordFierySlices"));
    // Counted beforehand, so that only the sound of this tap is measured.
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("AbilitiesInfoPanelLockedButton"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
}

TEST_F(AbilityGrid, EquipAndUnequipStoreTheKindsChoice) {
    Prefs::SetInt("GreatSwordSpecialAttackIndex", 2);
    OpenGrid(PauseMenu::KatanaAbilitiesGrid, 14);
    // Read before anything is equipped and compared with 2 further down, which proves that the
    // stored choice was there to be kept.
    const int greatSwords = Key("GreatSwordSpecialAttackIndex", -1);
    ASSERT_TRUE(Tap("AbilityCellSwordThrustAttack"));
    EXPECT_EQ(TextOf("AbilitiesInfoPanelAwarenessRequiredText"), "0");
    ASSERT_TRUE(Tap("AbilitiesInfoPanelEquipButton"));
    EXPECT_EQ(Key("SwordSpecialAttackIndex"), 1);
    // Equipping sets the static choice as well as the stored index.
    EXPECT_EQ(SwordSpecialAttacks::swordSpecialAttack, SwordSpecialAttacks::SwordSpecialAttack::ThrustAttack);
    EXPECT_TRUE(Shown("AbilitiesInfoPanelUnequipButton"));

    // The equipped attack, selected again, offers its unequip.
    ASSERT_TRUE(Tap("AbilityCellSwordDimensionSlash"));
    EXPECT_TRUE(Shown("AbilitiesInfoPanelEquipButton"));
    ASSERT_TRUE(Tap("AbilityCellSwordThrustAttack"));
    EXPECT_TRUE(Shown("AbilitiesInfoPanelUnequipButton"));
    ASSERT_TRUE(Tap("AbilitiesInfoPanelUnequipButton"));
    // Unequipping stores 0. The fallback of -1 tells that apart from a key that is missing.
    EXPECT_EQ(Key("SwordSpecialAttackIndex", -1), 0);
    EXPECT_EQ(greatSwords, 2);
    EXPECT_EQ(Key("GreatSwordSpecialAttackIndex"), greatSwords) << "the other kinds keep theirs";
}

}  // namespace
