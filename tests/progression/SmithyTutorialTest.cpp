/*
 * Walks through the smith's first-visit tutorial: a hand points from the repair tab to the upgrade
 * and finally to the exit, while a barrier blocks the path until the lesson is over. Inventory and
 * money are stored before the smithy is entered, because the set-up about a second later reads
 * them, adds green motis and wears the sword. The tests then follow the hand tap by tap, or break
 * the sequence by leaving early, opening too soon or having no sword to repair.
 */
#include <gtest/gtest.h>

#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::Name;
using smithy_testing::SmithyTest;

// Shares the first-visit save, the checks for the hand and the barrier, and the walk the two full
// lessons have in common.
class SmithyTutorial : public SmithyTest {
protected:
    // A first visit after the first level: the starting sword and the great sword the first level gives.
    void FirstVisit(int chings) {
        // Positions matter: the walk later taps RepairSwordRow1 for the starting sword and
        // UpgradeSwordRow2 for the great sword, rows numbered by inventory position.
        StoreInventory({Name::None, Name::DefaultSword, Name::GreatSword1Lvl1});
        engine::Prefs::SetInt("Chings", chings);
        EnterSmithy(false);
    }
    engine::GameObject& Hand() { return *smith->TutorialHand; }
    // The hand shows 80 units above the target's anchor.
    void ExpectHandOn(std::string_view target) {
        ASSERT_TRUE(Hand().activeSelf()) << "the hand is hidden, not on " << target;
        const engine::Vector3 wanted = Find(target).transform().position() + engine::Vector3{0, 80, 0};
        EXPECT_LT(engine::Vector3::Distance(Hand().transform().position(), wanted), 0.01f) << target;
        EXPECT_EQ(Hand().transform().parent(), smith->SmithyShopMenu->transform().parent()) << "drawn over the menu";
    }
    bool BarrierUp() {
        engine::GameObject* barrier = engine->Find("BlockedPathForTutorial");
        // A barrier that is no longer found counts as down, just like one that is inactive.
        return barrier && barrier->activeSelf();
    }
    // The walk up to the Upgrade button, the repair paid or refused.
    void WalkToTheUpgradeButton() {
        Open();
        ExpectHandOn("RepairButton");
        ASSERT_TRUE(Tap("RepairButton"));
        EXPECT_FALSE(Hand().activeSelf());
        // The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
        RunSeconds(0.45);
        EXPECT_FALSE(Hand().activeSelf()) << "the hand moves 0.5 s after the tab";
        RunSeconds(0.1);
        ExpectHandOn("RepairSwordRow1");
        ASSERT_TRUE(Tap("RepairSwordRow1"));
        EXPECT_TRUE(Analysed(SmithyShop::kRepairTutorialDone));
        ExpectHandOn("UpgradeButton");
        ASSERT_TRUE(Tap("UpgradeButton"));
        ExpectHandOn("UpgradePanelGreatKatanaCategoryButton");
        ASSERT_TRUE(Tap("UpgradePanelGreatKatanaCategoryButton"));
        ExpectHandOn("UpgradeSwordRow2");
        ASSERT_TRUE(Tap("UpgradeSwordRow2"));
        EXPECT_FALSE(Hand().activeSelf());
        // The infuse button has a hand of its own, so the shared one must be hidden while it
        // shows.
        EXPECT_TRUE(Shown("InfuseButtonTutorialHand"));
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
        EXPECT_TRUE(Shown("InfuseButtonTutorialHand")) << "the hand moves at the third slot";
        ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
        EXPECT_FALSE(Shown("InfuseButtonTutorialHand"));
        ExpectHandOn("SwordUpgradePanelUpgradeButton");
    }
};

TEST_F(SmithyTutorial, AHundredChingsAreToppedUpTheRepairPaysAndTheRefusedUpgradeStillEndsIt) {
    FirstVisit(100);
    EXPECT_FALSE(smith->SmithyTutorialDone);
    EXPECT_TRUE(BarrierUp());
    EXPECT_EQ(Key("GreenMoti"), 3);
    EXPECT_EQ(Key("WeaponsDurability_1"), 15);

    Open();
    // The top-up gives 21 Chings. The repair costs 42, so 121 falls to 79, enough for the repair
    // but short of the 100 the upgrade needs.
    EXPECT_EQ(Key("Chings"), 121);
    EXPECT_TRUE(Analysed(SmithyShop::kRepairTutorialStarted));
    // Worn further, in memory only: the row's price is that of 23 of 40.
    EXPECT_EQ(swords->WeaponsDurability[1], 23);
    EXPECT_EQ(Key("WeaponsDurability_1"), 15);
    // The walk opens the shop a second time. The balance of 79 after the repair shows that the
    // second opening did not top up again.
    smith->OnExitButtonClicked();
    RunSeconds(0.6);

    WalkToTheUpgradeButton();
    EXPECT_EQ(Key("Chings"), 79);
    EXPECT_EQ(Key("WeaponsDurability_1"), 40);
    ASSERT_TRUE(Tap("SwordUpgradePanelUpgradeButton"));
    EXPECT_EQ(Key("Chings"), 79) << "a level-1 upgrade needs 100";
    EXPECT_EQ(swords->InventorySwords[2], Name::GreatSword1Lvl1);
    // The lesson counts as done once the button is pressed, paid or not, so a player without the
    // money is not held behind the barrier.
    EXPECT_TRUE(Analysed(SmithyShop::kUpgradeTutorialDone));
    EXPECT_TRUE(smith->SmithyTutorialDone);
    EXPECT_EQ(Key("SmithyTutorial"), 1);
    ExpectHandOn("SmithyExitButton");
    ASSERT_TRUE(Tap("SmithyExitButton"));
    EXPECT_FALSE(Hand().activeSelf());
    // The barrier fades away in its 2 s.
    EXPECT_TRUE(BarrierUp());
    RunSeconds(2.2);
    EXPECT_FALSE(BarrierUp());
}

TEST_F(SmithyTutorial, TwoHundredChingsPayTheRepairAndTheUpgrade) {
    FirstVisit(200);
    WalkToTheUpgradeButton();
    // No top-up here: 200 less 42 for the repair is 158, and the upgrade takes 100 of that.
    EXPECT_EQ(Key("Chings"), 158);
    ASSERT_TRUE(Tap("SwordUpgradePanelUpgradeButton"));
    EXPECT_EQ(Key("Chings"), 58);
    // The upgraded weapon takes the old one's position, and the three infused motis are used up.
    EXPECT_EQ(swords->InventorySwords[2], Name::GreatSword1Lvl2);
    EXPECT_EQ(Key("GreenMoti"), 0);
    EXPECT_EQ(Key("SmithyTutorial"), 1);
}

TEST_F(SmithyTutorial, ALaterVisitTakesTheBarrierAwayAtTheSetUp) {
    StoreInventory({Name::None, Name::DefaultSword});
    EnterSmithy(true);
    EXPECT_TRUE(smith->SmithyTutorialDone);
    RunSeconds(2.2);
    EXPECT_FALSE(BarrierUp());
    // A save with the tutorial done does not have its sword worn by the set-up.
    EXPECT_EQ(Key("WeaponsDurability_1"), 40);
    Open();
    EXPECT_FALSE(Hand().activeSelf());
}

TEST_F(SmithyTutorial, AnOpeningInTheSmithsFirstSecondShowsNoTutorial) {
    StoreInventory({Name::None, Name::DefaultSword});
    EnterSmithy(false, false);  // 0.3 s into the level: the fade-in ends before the smith's first second
    smith->OnInteractButtonClick();
    // Together with the 0.3 s before, this ends at 0.9 s, so the menu has faded in before the
    // set-up has run. The next wait carries the time past one second.
    RunSeconds(0.6);
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_FALSE(Analysed(SmithyShop::kRepairTutorialStarted));
    RunSeconds(0.5);
    EXPECT_FALSE(smith->SmithyTutorialDone) << "the set-up came after the opening";
}

TEST_F(SmithyTutorial, TheSetUpRaisesTheGreenMotisToThreeAndWearsOnlyASecondSlot) {
    const struct {
        const char* name;
        std::vector<Name> inventory;
        int green;
        int greenAfter;
    } cases[] = {{"no position 1", {Name::None}, 0, 3},
                 {"five motis stay five", {Name::None, Name::DefaultSword}, 5, 5},
                 {"two become three", {Name::None, Name::DefaultSword}, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreInventory(c.inventory);
        engine::Prefs::SetInt("GreenMoti", c.green);
        EnterSmithy(false);
        EXPECT_EQ(Key("GreenMoti"), c.greenAfter);
        // The fallback of -1 tells a key that was never written from a stored value: with no
        // weapon at position 1 the set-up must not write a durability for it.
        EXPECT_EQ(Key("WeaponsDurability_1", -1), c.inventory.size() > 1 ? 15 : -1);
        // Clears the save so that motis and durability from one case do not reach the next.
        engine::Prefs::DeleteAll();
    }
}

TEST_F(SmithyTutorial, AnExitDuringTheFadeInLeavesNoHandOverTheGame) {
    FirstVisit(100);
    smith->OnInteractButtonClick();
    RunSeconds(0.2);
    smith->OnExitButtonClicked();
    // Long enough for a fade-in that was not stopped to finish and start the lesson.
    RunSeconds(1);
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Analysed(SmithyShop::kRepairTutorialStarted));
}

TEST_F(SmithyTutorial, WithoutARepairRowTheHandGoesOnToTheUpgradeTab) {
    // No katana at all: nothing can be worn for the lesson.
    StoreInventory({Name::None, Name::GreatSword1Lvl1});
    // Position 1 holds a great sword here, so the equipped sword is pointed at the empty position
    // 0.
    engine::Prefs::SetInt("EquippedSwordStorageIndex", 0);
    EnterSmithy(false);
    Open();
    ASSERT_TRUE(Tap("RepairButton"));
    // The hand keeps the usual 0.5 s delay after the tab and then skips the repair step, so the
    // lesson does not get stuck.
    RunSeconds(0.55);
    ExpectHandOn("UpgradeButton");
}

}  // namespace
