/*
 * Plays the smithy's sword upgrade view by tapping its named buttons and compares what the view
 * shows with what is stored. Each test seeds the inventory, the motis and the balance through
 * ShowSword, which then enters the smithy and selects one sword. Infusing moves motis from a
 * working stock held by the smith into three slots, while the stored keys keep their old values
 * until an upgrade goes through. Most checks therefore come in two kinds: labels, colours and
 * slots for the view, and Key or Prefs for the save.
 */
#include <gtest/gtest.h>

#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::Name;
using smithy_testing::SmithyTest;

class SmithyUpgrade : public SmithyTest {
protected:
    // A save holding the sword at slot 2, with that many motis of each colour and Chings; the sword's view shown.
    void ShowSword(Name sword, int level, int green, int chings, int blue = 0, int yellow = 0) {
        // The inventory and the keys are written before EnterSmithy, so that the smithy starts
        // from these values. The sword stands at index 2, the same index that is passed with the
        // click below and checked in InventorySwords afterwards.
        StoreInventory({Name::None, Name::DefaultSword, sword});
        engine::Prefs::SetInt("GreenMoti", green);
        engine::Prefs::SetInt("BlueMoti", blue);
        engine::Prefs::SetInt("YellowMoti", yellow);
        engine::Prefs::SetInt("Chings", chings);
        EnterSmithy();
        Open();
        // A failing ASSERT leaves this helper alone and not the test that called it, so the test
        // body would go on without a sword shown.
        ASSERT_TRUE(Tap("UpgradeButton"));
        // The level is passed beside the sword and not worked out from it, which lets a test pair
        // a sword with a level of 0.
        smith->OnSwordItemBlockClicked(sword, level, 2);
    }
    // The colour of each slot and whether its moti is in.
    std::vector<std::string> SlotsShown() const {
        std::vector<std::string> slots;
        // The three slots are read from the smith anew on each call, in the order they stand in
        // the view, so a result can be compared before and after a tap.
        for (const engine::Ref<engine::GameObject>* slot : {&smith->WeaponSlot1, &smith->WeaponSlot2, &smith->WeaponSlot3}) {
            const engine::GameObject& s = **slot;
            const bool filled = s.transform().GetChild(0)->gameObject().activeSelf();
            // The colour is the part of the object's name before "MotiSlot", and "+" is added when
            // the slot's first child is active. A name starting with "BlueMotiSlot" and an active
            // child gives "Blue+". Without "MotiSlot" in it, the whole name would be returned.
            slots.push_back(s.name().substr(0, s.name().find("MotiSlot")) + (filled ? "+" : ""));
        }
        return slots;
    }
    // The panel with the next level's values serves as the sign that all three slots are filled:
    // it is hidden at two motis and after a reset.
    bool NextValuesShown() { return Shown("SwordUpgradePanelLevelNextValuePanel"); }
};

// The stock is one moti short of the three green slots. The third slot stays empty, and that alone
// keeps the upgrade closed, since 500 Chings would cover the cost of 100.
TEST_F(SmithyUpgrade, TwoGreenMotisFillTwoOfThreeSlots) {
    ShowSword(Name::Sword1Lvl1, 1, 2, 500);
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green", "Green", "Green"}));
    EXPECT_TRUE(Interactable("GreenMotiInfuseButton"));
    EXPECT_FALSE(Interactable("BlueMotiInfuseButton")) << "no blue slot";
    EXPECT_FALSE(Interactable("MotiResetButton"));
    ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green+", "Green+", "Green"}));
    EXPECT_EQ(TextOf("GreenMotiQuantityText"), "0");
    EXPECT_FALSE(Interactable("GreenMotiInfuseButton"));
    EXPECT_TRUE(Interactable("MotiResetButton"));
    EXPECT_FALSE(Interactable("SwordUpgradePanelUpgradeButton"));
    EXPECT_FALSE(NextValuesShown());
    // A call past the closed button infuses nothing: the stock never goes below 0.
    smith->OnGreenMotiInfuseButtonClick();
    EXPECT_EQ(smith->GreenMotiQuantity, 0);
    EXPECT_EQ(SlotsShown()[2], "Green");
}

// Stock and balance match the cost exactly, so both must end at 0: 3 - 3 motis and 100 - 100
// Chings. This is the lowest balance that still pays.
TEST_F(SmithyUpgrade, ThreeMotisAndAHundredChingsMakeTheNextLevel) {
    ShowSword(Name::Sword1Lvl1, 1, 3, 100);
    EXPECT_EQ(TextOf("SwordUpgradePanelUpgradeButtonChingsValueText"), "100");
    EXPECT_FALSE(Shown("FullyUpgradedMarker"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    EXPECT_TRUE(NextValuesShown());
    EXPECT_EQ(TextOf("SwordUpgradePanelNextLevelText"), "2");
    EXPECT_EQ(TextOf("SwordUpgradePanelSwordNextDurabilityText"), "47");
    EXPECT_EQ(TextOf("SwordUpgradePanelSwordNextAttackPowerText"), "20");
    EXPECT_EQ(engine::Prefs::GetInt("GreenMoti"), 3) << "the working stock is written back only by an upgrade";

    ASSERT_TRUE(Tap("SwordUpgradePanelUpgradeButton"));
    EXPECT_EQ(Key("Chings"), 0);
    EXPECT_EQ(Key("GreenMoti"), 0);
    // The upgraded sword takes the place of the old one at index 2, both in the list in memory and
    // under its stored key, which holds the enum's integer value.
    EXPECT_EQ(swords->InventorySwords[2], Name::Sword1Lvl2);
    EXPECT_EQ(Key("InventorySwords_2"), int(Name::Sword1Lvl2));
    // The stored durability is the 47 that the view promised as the next value before the upgrade.
    EXPECT_EQ(Key("WeaponsDurability_2"), 47);
    EXPECT_TRUE(Toasted("Weapon Upgraded"));
    // The view shows the new sword with the empty imprint of the one after it.
    EXPECT_EQ(smith->CurrentSelectedWeaponIndex, int(Name::Sword1Lvl2));
    EXPECT_EQ(TextOf("SwordUpgradePanelCurrentLevelText"), "2");
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green", "Green", "Blue"}));
    EXPECT_EQ(TextOf("SwordUpgradePanelUpgradeButtonChingsValueText"), "300");
    // The balance is now 0 and the following level costs 300, so the text takes the colour for
    // being short.
    EXPECT_EQ(Find("SwordUpgradePanelChingsText").GetComponent<engine::Text>()->color, SmithyShop::kShortOfChings);
}

// One Ching below the cost of 100 is the closest balance that must be refused.
TEST_F(SmithyUpgrade, NinetyNineChingsKeepTheStoredStock) {
    ShowSword(Name::Sword1Lvl1, 1, 3, 99);
    EXPECT_EQ(Find("SwordUpgradePanelChingsText").GetComponent<engine::Text>()->color, SmithyShop::kShortOfChings);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    // The count is taken just before the tap, so sounds played earlier do not matter and one more
    // play is what gets checked.
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("SwordUpgradePanelUpgradeButton"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(Key("Chings"), 99);
    EXPECT_EQ(Key("GreenMoti"), 3);
    EXPECT_EQ(swords->InventorySwords[2], Name::Sword1Lvl1);
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green+", "Green+", "Green+"})) << "nothing else changes";
    // The button depends on the filled slots and not on the balance, so it stays open; the
    // shortage is found when it is tapped.
    EXPECT_TRUE(Interactable("SwordUpgradePanelUpgradeButton"));
    // Shown again, the sword has its empty slots and the stored stock.
    smith->OnSwordItemBlockClicked(Name::Sword1Lvl1, 1, 2);
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green", "Green", "Green"}));
    EXPECT_EQ(TextOf("GreenMotiQuantityText"), "3");
}

TEST_F(SmithyUpgrade, SwordsThatCannotBeUpgradedShowTheirOwnImprintFilled) {
    // Three motis of each colour and 5000 Chings are at hand, so the closed buttons below come
    // from the sword itself and not from a lack of stock.
    ShowSword(Name::Sword1Lvl3, 3, 3, 5000, 3, 3);
    const struct {
        Name sword;
        int level;
        std::vector<std::string> slots;
    } cases[] = {{Name::Sword1Lvl3, 3, {"Green+", "Green+", "Blue+"}},
                 {Name::Sword4Lvl3, 3, {"Yellow+", "Yellow+", "Yellow+"}},
                 {Name::DefaultSword, 1, {"Green+", "Blue+", "Blue+"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WeaponManager::NameOf(c.sword));
        // The index stays 2 although the inventory holds Sword1Lvl3 there: the slots follow the
        // sword given with the click.
        smith->OnSwordItemBlockClicked(c.sword, c.level, 2);
        EXPECT_EQ(SlotsShown(), c.slots);
        for (const char* button : {"GreenMotiInfuseButton", "BlueMotiInfuseButton", "YellowMotiInfuseButton",
                                   "MotiResetButton", "SwordUpgradePanelUpgradeButton"})
            EXPECT_FALSE(Interactable(button)) << button;
        EXPECT_TRUE(Shown("FullyUpgradedMarker"));
    }
}

TEST_F(SmithyUpgrade, ASlotOrderIsKeptAndResetGivesTheMotisBack) {
    // Sword2Lvl1 becomes Sword2Lvl2: Green, Blue, Green.
    ShowSword(Name::Sword2Lvl1, 1, 3, 500, 1);
    // A green moti goes into the first empty green slot. The first tap fills slot 1; the second
    // passes over the blue slot 2 and fills slot 3.
    ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green+", "Blue", "Green"}));
    ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green+", "Blue", "Green+"}));
    ASSERT_TRUE(Tap("BlueMotiInfuseButton"));
    EXPECT_TRUE(NextValuesShown());
    ASSERT_TRUE(Tap("MotiResetButton"));
    EXPECT_EQ(SlotsShown(), (std::vector<std::string>{"Green", "Blue", "Green"}));
    // Reset returns what the slots held to the working stock: green goes 3, 1 after two taps, then
    // 3 again, and blue goes 1, 0, 1.
    EXPECT_EQ(TextOf("GreenMotiQuantityText"), "3");
    EXPECT_EQ(TextOf("BlueMotiQuantityText"), "1");
    EXPECT_FALSE(NextValuesShown());
    EXPECT_FALSE(Interactable("SwordUpgradePanelUpgradeButton"));
    EXPECT_FALSE(Interactable("MotiResetButton"));
}

TEST_F(SmithyUpgrade, TheSlotsCarryTheImprintOfTheSwordTheUpgradeMakes) {
    // With no motis and no Chings the slots still show their colours, so the imprint does not
    // depend on what the player owns.
    ShowSword(Name::Sword1Lvl1, 1, 0, 0);
    const struct {
        Name sword;
        std::vector<std::string> slots;
    } cases[] = {{Name::Sword1Lvl1, {"Green", "Green", "Green"}},
                 {Name::Sword1Lvl2, {"Green", "Green", "Blue"}},
                 {Name::Sword3Lvl2, {"Yellow", "Yellow", "Blue"}},
                 {Name::GreatSword3Lvl2, {"Yellow", "Yellow", "Yellow"}},
                 {Name::TwinSword3Lvl2, {"Yellow", "Green", "Yellow"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WeaponManager::NameOf(c.sword));
        const std::string_view text = WeaponManager::NameOf(c.sword);
        // The last character of the name is turned into the level, so "2" gives 2. This needs
        // names that end in a one-digit level.
        smith->OnSwordItemBlockClicked(c.sword, text.back() - '0', 2);
        EXPECT_EQ(SlotsShown(), c.slots);
    }
}

TEST_F(SmithyUpgrade, AnAdPaysFiftyChingsAndTheBalanceTurnsWhiteOnceItCoversTheCost) {
    // 260 is 40 short of the 300 that this level costs, and one ad of 50 is enough to pass it: 260
    // + 50 = 310.
    ShowSword(Name::Sword1Lvl2, 2, 0, 260);
    EXPECT_EQ(Find("SwordUpgradePanelChingsText").GetComponent<engine::Text>()->color, SmithyShop::kShortOfChings);
    ASSERT_TRUE(Tap("SwordUpgradePanelChingsWatchAdButton"));
    // The simulated seconds give the ad time to finish and pay before the balance is read.
    RunSeconds(2);
    EXPECT_EQ(Key("Chings"), 310);
    EXPECT_TRUE(Toasted("50 Chings Added"));
    EXPECT_EQ(TextOf("SwordUpgradePanelChingsText"), "310");
    EXPECT_EQ(TextOf("SwordUpgradePanelUpgradeButtonChingsValueText"), "300");
    // The colour changes without the sword being selected again, so the payment itself must
    // refresh the open view.
    EXPECT_EQ(Find("SwordUpgradePanelChingsText").GetComponent<engine::Text>()->color, engine::Color::White());
}

TEST_F(SmithyUpgrade, ARowWithoutALevelDigitUpgradesNothing) {
    EXPECT_EQ(SmithyShop::LevelOfLabel("LEVEL 2"), 2);
    EXPECT_EQ(SmithyShop::LevelOfLabel("LEVEL"), 0);
    // Level 0 is what LevelOfLabel gives for a label without a digit. Motis and Chings would be
    // enough for this sword at level 1, so the level is the one thing that stops the upgrade.
    ShowSword(Name::Sword1Lvl1, 0, 3, 500);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("GreenMotiInfuseButton"));
    // The handler is called directly, so the check does not depend on whether the button is open.
    smith->OnSwordUpgradePanelUpgradeButtonClick();
    EXPECT_EQ(Key("Chings"), 500);
    EXPECT_EQ(Key("GreenMoti"), 3);
    EXPECT_EQ(swords->InventorySwords[2], Name::Sword1Lvl1);
}

}  // namespace
