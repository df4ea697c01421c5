#include <gtest/gtest.h>

#include "app/NotificationCentre.h"
#include "progression/RepairMenuSwordItemBlock.h"
#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::Name;
using smithy_testing::SmithyTest;
using smithy_testing::Type;

class SmithyLists : public SmithyTest {
protected:
    void OpenRepair() {
        Open();
        ASSERT_TRUE(Tap("RepairButton"));
    }
    RepairMenuSwordItemBlock& RepairRow(int slot) {
        return *Find("RepairSwordRow" + std::to_string(slot)).GetComponent<RepairMenuSwordItemBlock>();
    }
    float BarFill() const { return hud->DurabilityBar->fillAmount(); }
};

TEST_F(SmithyLists, ANewGameShowsItsOneKatanaAndTheOtherKindsTheirMessage) {
    EnterSmithy();
    Open();
    ASSERT_TRUE(Tap("UpgradeButton"));
    EXPECT_EQ(Rows(smith->UpgradePanelSwordListScrollViewContent), (std::vector<std::string>{"UpgradeSwordRow1"}));
    EXPECT_FALSE(Shown("UpgradePanelMessageText"));
    EXPECT_FALSE(Interactable("UpgradePanelKatanaCategoryButton"));

    ASSERT_TRUE(Tap("UpgradePanelDualKatanaCategoryButton"));
    EXPECT_TRUE(Rows(smith->UpgradePanelSwordListScrollViewContent).empty());
    EXPECT_TRUE(Shown("UpgradePanelMessageText"));
    EXPECT_EQ(TextOf("UpgradePanelMessageText"), "There are no Dual Katanas to upgrade.");
    EXPECT_FALSE(Interactable("UpgradePanelDualKatanaCategoryButton"));
    EXPECT_TRUE(Interactable("UpgradePanelKatanaCategoryButton"));
    EXPECT_TRUE(Interactable("UpgradePanelGreatKatanaCategoryButton"));

    // Chosen again: the same rows, and the button stays shut.
    smith->OnUpgradePanelDualKatanaCategoryButtonClick();
    EXPECT_TRUE(Rows(smith->UpgradePanelSwordListScrollViewContent).empty());
    EXPECT_FALSE(Interactable("UpgradePanelDualKatanaCategoryButton"));
}

TEST_F(SmithyLists, TwoSwordsOfOneNameGiveTwoRowsInInventoryOrder) {
    StoreInventory({Name::None, Name::DefaultSword, Name::GreatSword1Lvl2, Name::Sword1Lvl1, Name::GreatSword1Lvl2});
    engine::Prefs::SetInt(WeaponManager::kEquippedGreatSwordStorageIndex, 4);
    EnterSmithy();
    Open();
    ASSERT_TRUE(Tap("UpgradeButton"));
    EXPECT_EQ(Rows(smith->UpgradePanelSwordListScrollViewContent),
              (std::vector<std::string>{"UpgradeSwordRow1", "UpgradeSwordRow3"}));
    ASSERT_TRUE(Tap("UpgradePanelGreatKatanaCategoryButton"));
    EXPECT_EQ(Rows(smith->UpgradePanelSwordListScrollViewContent),
              (std::vector<std::string>{"UpgradeSwordRow2", "UpgradeSwordRow4"}));
    // The marker follows the stored slot of the great swords; the row's level is read from its label.
    EXPECT_FALSE(Find("UpgradeSwordRow2/EquippedText").GetComponent<engine::Text>()->enabled());
    EXPECT_TRUE(Find("UpgradeSwordRow4/EquippedText").GetComponent<engine::Text>()->enabled());
    EXPECT_EQ(TextOf("UpgradeSwordRow4/LevelText"), "LEVEL 2");
    ASSERT_TRUE(Tap("UpgradeSwordRow4"));
    EXPECT_EQ(smith->CurrentSelectedWeaponLevel, 2);
    EXPECT_EQ(smith->CurrentSelectedWeaponStorageIndex, 4);
}

TEST_F(SmithyLists, TheRepairListHoldsOnlyTheDamagedSwordsWithTheirPrices) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1, Name::Sword2Lvl1, Name::Sword1Lvl2},
                   {0, 40, 0, 26, 47});
    EnterSmithy();
    OpenRepair();
    EXPECT_EQ(Rows(smith->RepairPanelSwordListScrollViewContent),
              (std::vector<std::string>{"RepairSwordRow2", "RepairSwordRow3"}));
    EXPECT_EQ(RepairRow(2).ChingsText->text, "100");
    EXPECT_EQ(RepairRow(3).ChingsText->text, "50");
    EXPECT_EQ(RepairRow(3).LevelText->text, "LEVEL 1");
    EXPECT_EQ(SpriteOf(RepairRow(3).SwordImage), "Sword2");
    EXPECT_EQ(SpriteOf(RepairRow(3).ClanImage), "Clan2Symbol");
    EXPECT_EQ(SpriteOf(RepairRow(3).LevelImage), "RepairRowLevel") << "the repair row keeps its level picture";
    EXPECT_FALSE(Shown("RepairPanelMessageText"));
}

// The price is figured in single precision: the product is kept as a float before the subtraction.
TEST(SmithyRepairPrice, IsTheMissingShareOfAHundredInSinglePrecision) {
    const struct {
        int durability, maximum, price;
    } cases[] = {{23, 40, 42}, {39, 40, 2},   {15, 50, 70},  {495, 500, 1}, {496, 500, 0}, {497, 500, 0},
                 {498, 500, 0}, {499, 500, 0}, {0, 100, 100}, {6, 45, 86},   {20, 40, 50}, {1, 3, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.durability << "/" << c.maximum);
        EXPECT_EQ(SmithyShop::RepairPrice(float(c.durability) / float(c.maximum)), c.price);
    }
}

TEST_F(SmithyLists, ARepairPaysRefillsRebuildsTheListAndEndsTheReminder) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1}, {0, 40, 6});
    engine::Prefs::SetInt("Chings", 85);
    EnterSmithy();
    OpenRepair();
    EXPECT_TRUE(Shown("RepairNotificationImage"));
    EXPECT_EQ(RepairRow(2).ChingsText->text, "86");
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("RepairSwordRow2"));
    EXPECT_EQ(Key("Chings"), 85);
    EXPECT_EQ(Key("WeaponsDurability_2"), 6);
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);

    engine::Prefs::SetInt("Chings", 86);
    ASSERT_TRUE(Tap("RepairSwordRow2"));
    EXPECT_EQ(Key("Chings"), 0);
    EXPECT_EQ(Key("WeaponsDurability_2"), 45);
    EXPECT_EQ(swords->WeaponsDurability[2], 45);
    EXPECT_EQ(TextOf("SwordRepairPanelChingsText"), "0");
    EXPECT_TRUE(Rows(smith->RepairPanelSwordListScrollViewContent).empty());
    EXPECT_EQ(TextOf("RepairPanelMessageText"), "There are no Katanas to repair.");
    EXPECT_FALSE(Shown("RepairNotificationImage"));
    EXPECT_TRUE(Toasted("Katana Repaired"));
}

TEST_F(SmithyLists, AlmostWholeSwordsAreRepairedFreeWithAnEmptyWallet) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword4Lvl3}, {0, 40, 497});
    engine::Prefs::SetInt("Chings", 0);
    EnterSmithy();
    OpenRepair();
    EXPECT_EQ(RepairRow(2).ChingsText->text, "0");
    ASSERT_TRUE(Tap("RepairSwordRow2"));
    EXPECT_EQ(Key("WeaponsDurability_2"), 500);
    EXPECT_EQ(Key("Chings"), 0);
}

// Katanas, then dual katanas, then great katanas: the first damaged one shows the reminder.
TEST_F(SmithyLists, TheReminderLooksAtEveryKind) {
    const struct {
        const char* name;
        std::vector<int> durabilities;
        bool shown;
    } cases[] = {{"all whole", {0, 40, 37, 55}, false},
                 {"a worn great sword alone", {0, 40, 37, 54}, true},
                 {"a worn twin sword", {0, 40, 36, 55}, true},
                 {"a worn katana", {0, 39, 37, 55}, true}};
    StoreInventory({Name::None, Name::DefaultSword, Name::TwinSword1Lvl2, Name::GreatSword1Lvl2});
    EnterSmithy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swords->WeaponsDurability = c.durabilities;
        smith->SetRepairNotificationIcon();
        EXPECT_EQ(smith->RepairNotificationImage->activeSelf(), c.shown);
    }
}

TEST_F(SmithyLists, RepairingASwordNotInHandRefreshesTheBarOfTheOneInHand) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1}, {0, 40, 20});
    EnterSmithy();
    RunSeconds(1);  // the sword in hand is drawn
    ASSERT_EQ(WeaponManager::EquippedKatanaStorageIndex, 1);
    ASSERT_NEAR(BarFill(), 0.2f, 1e-5f);
    // The sword in hand wears while the bar is not told.
    swords->WeaponsDurability[1] = 20;
    OpenRepair();
    ASSERT_TRUE(Tap("RepairSwordRow2"));
    EXPECT_NEAR(BarFill(), 20.f / 40.f * 0.2f, 1e-5f);
}

}  // namespace
