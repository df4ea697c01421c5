/*
 * Checks the equipment tab of the pause menu: the overview's blocks, and the lists of swords,
 * elixirs, costumes and characters that open from it. Tests write the store first, enter the
 * level, open the menu and compare the texts, sprites and shown objects with what was stored.
 * PanelDepth tells the two views apart, 0 for the overview and 1 for an open list. A list builds
 * rows for what the player has and usually selects one, which fills the info panel beside it.
 */
#include <gtest/gtest.h>

#include "menus/PauseMenuFixture.h"
#include "menus/TutorialScript.h"
#include "player/Abilities.h"

using engine::Prefs;

namespace {

class Overview : public menu_testing::PauseMenuTest {
protected:
    // The menu opens on the equipment tab, which fills the overview.
    void Show() {
        Enter();
        Open();
    }
};

TEST_F(Overview, AFreshGameShowsTheStartingSwordAndEmptySlots) {
    Show();
    EXPECT_EQ(SpriteOf("EquipmentKatanaBlockSwordImage"), "DefaultSword");
    EXPECT_EQ(TextOf("EquipmentKatanaBlockLevelText"), "LEVEL 1");
    EXPECT_TRUE(Find("EquipmentKatanaBlockEquippedText").GetComponent<engine::Text>()->enabled());
    for (const char* block : {"EquipmentGreatKatanaBlock", "EquipmentDualKatanaBlock"}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(SpriteOf(engine::Str(block, "SwordImage")), "None");
        EXPECT_EQ(TextOf(engine::Str(block, "LevelText")), "");
        EXPECT_FALSE(Shown(engine::Str(block, "ClanBackgroundImage")));
    }
    EXPECT_EQ(SpriteOf("EquipmentElixirABlockImage"), "None");
    EXPECT_EQ(TextOf("EquipmentElixirABlockName"), "None");
    EXPECT_EQ(TextOf("EquipmentElixirABlockQuantity"), "");
    EXPECT_EQ(TextOf("EquipmentKatanaAbilityBlockName"), "None");
    EXPECT_EQ(TextOf("EquipmentCharacterBlockName"), "Outsider");
    EXPECT_EQ(SpriteOf("EquipmentCostumeBlockImage"), "DefaultNewIcon");
    EXPECT_EQ(PauseMenu::PanelDepth, 0);
}

// The stored equipment on the blocks, as the store holds it when the overview opens.
TEST_F(Overview, TheBlocksShowTheStoredEquipment) {
    Prefs::SetInt("ElixirAIndex", int(Elixirs::AllElixir::LifeElixir));
    Prefs::SetInt("LifeElixirQuantity", 2);
    Prefs::SetInt("LifeElixirStorage", 4);
    // The capacity is the figure after the slash: 3 smoke bombs carried and 2 in storage read "3/5
    // (2)". The elixir block instead adds both amounts, 2 and 4, to "Total: 6".
    Prefs::SetInt("SatchelCapacity", 5);
    Prefs::SetInt("AbilityAIndex", int(Abilities::AllSpecialAttacks::SmokeBomb));
    Prefs::SetInt("SmokeBombQuantity", 3);
    Prefs::SetInt("SmokeBombStorage", 2);
    Prefs::SetInt("AbilityBIndex", int(Abilities::AllSpecialAttacks::Gun));
    Prefs::SetInt("CurrentBullet", int(Bullets::AllBullets::SilverBullet));
    Prefs::SetInt("SilverBulletQuantity", 4);
    Prefs::SetInt("GreatSwordSpecialAttackIndex", 2);
    Prefs::SetInt("CurrentCharacterIndex", 2);
    Prefs::SetInt("CurrentCostumeIndex", 1);
    Show();
    EXPECT_EQ(TextOf("EquipmentElixirABlockQuantity"), "Total: 6");
    EXPECT_EQ(SpriteOf("EquipmentElixirABlockImage"), "LifeElixir");
    EXPECT_EQ(TextOf("EquipmentSpecialAttackBlock1Quantity"), "3/5 (2)");
    EXPECT_EQ(TextOf("EquipmentSpecialAttackBlock2Name"), "Gun");
    // A gun has no quantity of its own on its block; the figure is on the bullet block of the same
    // slot.
    EXPECT_EQ(TextOf("EquipmentSpecialAttackBlock2Quantity"), "");
    // No storage key is written for the silver bullets, so the bracket shows 0.
    EXPECT_EQ(TextOf("EquipmentBulletBlock2Quantity"), "4/5 (0)");
    EXPECT_EQ(SpriteOf("EquipmentGreatKatanaAbilityBlockImage"), "GreatSwordDragonBreath");
    EXPECT_EQ(TextOf("EquipmentGreatKatanaAbilityBlockName"), "DragonBreath");
    EXPECT_EQ(TextOf("EquipmentCharacterBlockName"), "WildHunter");
    EXPECT_EQ(SpriteOf("EquipmentCostumeBlockImage"), "WhiteLotusNewIcon");
}

// A bullet block shows only beside the special-attack block that holds the gun.
TEST_F(Overview, TheGunShowsTheBulletBlockOfItsSlot) {
    Enter();
    struct Case {
        int a, b;
        bool block1, block2;
    };
    const int gun = int(Abilities::AllSpecialAttacks::Gun);
    // With the gun in both slots only the second block shows, so slot B wins over slot A.
    for (const Case c : {Case{gun, 0, true, false}, Case{0, gun, false, true}, Case{gun, gun, false, true}, Case{0, 0, false, false}}) {
        // The store changes between Close and Open without entering the level again, so the blocks
        // must be read anew each time the menu opens.
        Prefs::SetInt("AbilityAIndex", c.a);
        Prefs::SetInt("AbilityBIndex", c.b);
        Open();
        EXPECT_EQ(Shown("EquipmentBulletBlock1"), c.block1) << c.a << " " << c.b;
        EXPECT_EQ(Shown("EquipmentBulletBlock2"), c.block2) << c.a << " " << c.b;
        Close();
    }
}

TEST_F(Overview, AnUnknownPictureLeavesItAndBadStoredValuesReadAsNone) {
    Prefs::SetInt("ElixirAIndex", int(Elixirs::AllElixir::KiElixir));
    // 42 matches no elixir, 9 is a storage slot that a fresh game does not fill, and the costume
    // key holds text where a number belongs. Each has to fall back to None or Default.
    Prefs::SetInt("ElixirBIndex", 42);
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 9);
    Prefs::SetString("CurrentCostumeIndex", "cloak");
    Enter();
    // The menu exists only after Enter. Without the KiElixir sprite its image stays empty, while
    // the name is still shown.
    std::erase_if(menu->AllElixirSprites, [](const engine::SpriteRef& s) { return s->name == "KiElixir"; });
    // Starts here so that warnings from entering the level are not counted, only those from
    // opening the menu.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(SpriteOf("EquipmentElixirABlockImage"), "<none>");
    EXPECT_EQ(TextOf("EquipmentElixirABlockName"), "KiElixir");
    EXPECT_EQ(TextOf("EquipmentElixirBBlockName"), "None");
    EXPECT_EQ(SpriteOf("EquipmentGreatKatanaBlockSwordImage"), "None");
    EXPECT_EQ(TextOf("EquipmentCostumeBlockName"), "Default");
    // Three warnings for four oddities: they do not match one to one, so a change in how any of
    // them is read can move this figure.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

class Lists : public menu_testing::PauseMenuTest {
protected:
    // The rows of a list's content that are shown.
    std::vector<std::string> Rows(std::string_view content) {
        // Inactive children are skipped, because the content also holds objects that are not rows
        // in use, such as the message text of an empty list.
        std::vector<std::string> rows;
        for (const auto& child : Find(content).children())
            if (child->activeSelf()) rows.push_back(child->name());
        return rows;
    }
    // The image is named after the row without its slot number: for the row SwordRow1 ask for
    // "SwordRow".
    bool Selected(const std::string& row) { return Enabled(row + "SelectedImage"); }
    // Stores the swords slot by slot, each with durability 40. A sword's place in the vector is
    // its storage index, which is also the number in its row's name, so the tests put None in slot
    // 0. Both counts must match the number of swords, and the call belongs before Enter.
    static void OwnSwords(const std::vector<WeaponManager::AllWeaponNames>& swords) {
        Prefs::SetInt("InventorySwordsCount", int(swords.size()));
        Prefs::SetInt("WeaponsDurabilityCount", int(swords.size()));
        for (std::size_t i = 0; i < swords.size(); ++i) {
            Prefs::SetInt(engine::Str("InventorySwords_", i), int(swords[i]));
            Prefs::SetInt(engine::Str("WeaponsDurability_", i), 40);
        }
    }
};

using W = WeaponManager::AllWeaponNames;

TEST_F(Lists, AFreshKatanaListSelectsTheStartingSwordAndAnEmptyListShowsItsMessage) {
    Enter();
    OpenList(PauseMenu::KatanaList);
    EXPECT_EQ(PauseMenu::PanelDepth, 1);
    EXPECT_FALSE(Shown("EquipmentPanel"));
    EXPECT_EQ(TextOf("EquipmentSwordListPanelHeading"), "KATANA");
    EXPECT_EQ(Rows("EquipmentSwordListScrollViewContent"), std::vector<std::string>{"SwordRow1"});
    EXPECT_TRUE(Selected("SwordRow"));
    EXPECT_TRUE(Shown("SwordInfoPanel"));
    // The starting sword is already equipped, so the panel offers Unequip.
    EXPECT_TRUE(Shown("SwordInfoPanelUnequipButton"));
    EXPECT_FALSE(Shown("SwordInfoPanelEquipButton"));
    EXPECT_EQ(TextOf("SwordInfoPanelLevelText"), "1");

    OpenList(PauseMenu::GreatKatanaList);
    EXPECT_EQ(TextOf("EquipmentSwordListPanelHeading"), "GREAT KATANA");
    EXPECT_EQ(Rows("EquipmentSwordListScrollViewContent"), std::vector<std::string>{"KatanaListMessageText"});
    EXPECT_FALSE(Shown("SwordInfoPanel"));
}

TEST_F(Lists, WithNoGreatKatanaEquippedTheFirstOwnedOneIsSelected) {
    OwnSwords({W::None, W::DefaultSword, W::GreatSword2Lvl1, W::Sword1Lvl1, W::GreatSword1Lvl3});
    Enter();
    OpenList(PauseMenu::GreatKatanaList);
    // The great katanas lie in slots 2 and 4, and the rows keep those numbers instead of counting
    // from 1.
    EXPECT_EQ(Rows("EquipmentSwordListScrollViewContent"), (std::vector<std::string>{"SwordRow2", "SwordRow4"}));
    EXPECT_TRUE(Shown("SwordInfoPanelEquipButton"));
    EXPECT_EQ(TextOf("SwordInfoPanelLevelText"), "1");
    EXPECT_EQ(menu->CurrentSelectedWeaponStorageIndex, 2);
    // A row's tap shows its own sword.
    ASSERT_TRUE(Tap("SwordRow4"));
    EXPECT_EQ(menu->CurrentSelectedWeaponStorageIndex, 4);
    EXPECT_EQ(TextOf("SwordInfoPanelLevelText"), "3");
}

TEST_F(Lists, OnlyCarriedItemsHaveRowsAndTheEquippedOneIsSelected) {
    Prefs::SetInt("LifeElixirQuantity", 2);
    // These three lie in storage and none is carried, so ManaElixir gets no row even though slot A
    // holds it.
    Prefs::SetInt("ManaElixirStorage", 3);
    Prefs::SetInt("DivineElixirQuantity", 1);
    Prefs::SetInt("ElixirAIndex", int(Elixirs::AllElixir::ManaElixir));
    Enter();
    OpenList(PauseMenu::ElixirAList);
    EXPECT_EQ(Rows("EquipmentElixirListScrollViewContent"),
              (std::vector<std::string>{"ElixirRowLifeElixir", "ElixirRowDivineElixir"}));
    // The equipped elixir has no carried unit: no row of it, and the first row is not chosen instead.
    EXPECT_FALSE(Shown("ElixirInfoPanel"));
    OpenList(PauseMenu::ElixirBList);
    EXPECT_TRUE(Shown("ElixirInfoPanel"));
    EXPECT_TRUE(Enabled("ElixirRowSelectedImage"));
    // Slot B is empty, so the first row is selected, unlike in slot A's list, where an equipped
    // elixir without a row leaves nothing selected.
    EXPECT_EQ(menu->CurrentSelectedElixir, int(Elixirs::AllElixir::LifeElixir));
    EXPECT_EQ(menu->CurrentSelectedElixirSlotIndex, 1);
}

TEST_F(Lists, TheCostumeListShowsOwnedCostumesAndTheCharacterListAllThree) {
    // The costume's name is the key that marks it as owned. Default is listed without such a key,
    // and the characters need none.
    Prefs::SetInt("Fujiwara", 1);
    Prefs::SetInt("CurrentCostumeIndex", 3);
    Enter();
    OpenList(PauseMenu::CostumeList);
    EXPECT_EQ(Rows("EquipmentCostumeListScrollViewContent"), (std::vector<std::string>{"CostumeRowDefault", "CostumeRowFujiwara"}));
    EXPECT_EQ(menu->CurrentSelectedCostume, 3);
    OpenList(PauseMenu::CharacterList);
    EXPECT_EQ(Rows("EquipmentCharacterListScrollViewContent"),
              (std::vector<std::string>{"CharacterRowOutsider", "CharacterRowEliteHunter", "CharacterRowWildHunter"}));
    EXPECT_TRUE(Shown("CharacterInfoPanel"));
}

TEST_F(Lists, TwoTutorialStepsKeepAListClosed) {
    Enter();
    Open();
    TutorialScript::SilverBulletTutorialDone = true;
    TutorialScript::specialAttackTutorialDone = false;
    // Called directly on the menu, because the call is expected to open nothing: the depth stays 0
    // and the overview remains.
    menu->OnEquipmentItemsPanelOpen(PauseMenu::KatanaList);
    EXPECT_EQ(PauseMenu::PanelDepth, 0);
    EXPECT_TRUE(Shown("EquipmentPanel"));

    // Takes away the first step's condition; specialAttackTutorialDone is still false from above.
    // Now the gun as current ability blocks list A, while list B opens.
    TutorialScript::SilverBulletTutorialDone = false;
    PlayerEvents::Player->GetComponent<Abilities>()->currentAbility = Abilities::AllSpecialAttacks::Gun;
    menu->OnEquipmentItemsPanelOpen(PauseMenu::SpecialAttackAList);
    EXPECT_EQ(PauseMenu::PanelDepth, 0);
    EXPECT_FALSE(Shown("EquipmentSpecialAttackListPanel"));
    menu->OnEquipmentItemsPanelOpen(PauseMenu::SpecialAttackBList);
    EXPECT_TRUE(Shown("EquipmentSpecialAttackListPanel"));
}

// The tutorial attaches its listeners to the content's second child right after a build.
TEST_F(Lists, AListBuiltTwiceInOneFrameHasItsFirstNewRowSecond) {
    OwnSwords({W::None, W::DefaultSword, W::Sword2Lvl2});
    Enter();
    OpenList(PauseMenu::KatanaList);
    // Index 0 is the message text, so index 1 is the first row. The pointer is kept just to be
    // compared with the new row's address.
    engine::GameObject* first = Find("EquipmentSwordListScrollViewContent").children()[1].get();
    // Back to the overview and into the list again with no frame in between. The old rows must
    // leave the content at once, or they would still stand before the new ones.
    menu->OnEquipmentPanelOpen(false);
    menu->OnEquipmentItemsPanelOpen(PauseMenu::KatanaList);
    const auto& rows = Find("EquipmentSwordListScrollViewContent").children();
    // The message text and the rows of slots 1 and 2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1].get(), first);
    EXPECT_EQ(rows[1]->name(), "SwordRow1");
    // Two and not four: the images of the first build are forgotten.
    EXPECT_EQ(menu->AllItemBlocksSelectedImages.size(), 2u);
    // A frame later the count is unchanged, so clearing the old rows away took none of the new
    // ones.
    Frames(1);
    EXPECT_EQ(Find("EquipmentSwordListScrollViewContent").children().size(), 3u);
}

}  // namespace
