/*
 * Checks the panels that describe the selected item in the pause menu's lists, and their Equip and
 * Unequip buttons. The tests fill the store, enter the level, open a list and tap a row, which
 * fills the panel; then they compare its texts or tap a button and read the stored key. A button
 * that has to wait for a tutorial step plays the error sound and leaves the store as it was. The
 * tutorial flags are static and are looked at when the button is tapped, so a test can change them
 * while a list is open.
 */
#include <gtest/gtest.h>

#include "menus/PauseMenuFixture.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/TutorialScript.h"
#include "platform/localization/Localization.h"
#include "player/Abilities.h"

using engine::Prefs;
using W = WeaponManager::AllWeaponNames;

namespace {

TEST(SwordInfo, BelowFortyPercentTheAttackHalvesAndFallsToZero) {
    struct Case {
        int attack, durability, maximum, shown;
    };
    // From 40% durability up the full attack is shown. Below that the figures fit half the attack,
    // times the percentage over 40, rounded up. 25 at 10/50 is 20%, so 12.5 x 20/40 = 6.25 becomes
    // 7; 40 at 15/40 is 37.5%, so 20 x 37.5/40 = 18.75 becomes 19.
    for (const Case c : {Case{20, 40, 100, 20}, Case{20, 39, 100, 10}, Case{20, 20, 100, 5}, Case{20, 0, 100, 0},
                         Case{25, 10, 50, 7}, Case{40, 16, 40, 40}, Case{40, 15, 40, 19}, Case{21, 39, 100, 11}})
        EXPECT_EQ(PauseMenu::ShownSwordAttack(c.attack, c.durability, c.maximum), c.shown)
            << c.attack << " at " << c.durability << "/" << c.maximum;
}

class InfoPanels : public menu_testing::PauseMenuTest {
protected:
    // Stores pairs of sword and durability, the index being the storage slot. The tests fill slot
    // 0 with None, so real swords begin at slot 1 and the row names carry the same numbers. Call
    // it before Enter.
    static void OwnSwords(const std::vector<std::pair<W, int>>& swords) {
        Prefs::SetInt("InventorySwordsCount", int(swords.size()));
        Prefs::SetInt("WeaponsDurabilityCount", int(swords.size()));
        for (std::size_t i = 0; i < swords.size(); ++i) {
            Prefs::SetInt(engine::Str("InventorySwords_", i), int(swords[i].first));
            Prefs::SetInt(engine::Str("WeaponsDurability_", i), swords[i].second);
        }
    }
    // Whether the row carries the marker of the equipped sword; the marker's text is always there
    // and is switched by its enabled state.
    bool RowMarked(const std::string& row) {
        return Find(row).GetComponent<PauseMenuSwordItemBlock>()->EquippedText->enabled();
    }
    std::vector<std::string> MotiSlots() { return Children("SwordInfoPanelSwordMotiSlotsPanel"); }
};

TEST_F(InfoPanels, ASwordRowShowsItsFiguresAndMotiSlots) {
    OwnSwords({{W::None, 0}, {W::DefaultSword, 40}, {W::Sword3Lvl2, 20}});
    Enter();
    OpenList(PauseMenu::KatanaList);
    ASSERT_TRUE(Tap("SwordRow2"));
    EXPECT_EQ(TextOf("SwordInfoPanelLevelText"), "2");
    EXPECT_EQ(TextOf("SwordInfoPanelSwordDurabilityText"), "20/70");
    // Durability 20/70 is about 28.6%, below the 40% limit, so 51 shrinks to 25.5 x 28.6/40 = 18.2
    // and shows as 19.
    EXPECT_EQ(TextOf("SwordInfoPanelSwordAttackPowerText"), "19/51");
    EXPECT_EQ(SpriteOf("SwordInfoPanelSwordImage"), "Sword3");
    Frames(1);
    EXPECT_EQ(MotiSlots(), (std::vector<std::string>{"YellowMotiSlot(Clone)", "BlueMotiSlot(Clone)", "BlueMotiSlot(Clone)"}));
    EXPECT_TRUE(menu->WeaponSlot1->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(Shown("SwordInfoPanelEquipButton"));
}

TEST_F(InfoPanels, EquippingAGreatKatanaMovesTheMarkerAndRebuildsTheList) {
    OwnSwords({{W::None, 0}, {W::DefaultSword, 40}, {W::GreatSword1Lvl1, 50}, {W::GreatSword2Lvl3, 80}});
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 2);
    Enter();
    OpenList(PauseMenu::GreatKatanaList);
    EXPECT_TRUE(RowMarked("SwordRow2"));
    ASSERT_TRUE(Tap("SwordRow3"));
    ASSERT_TRUE(Tap("SwordInfoPanelEquipButton"));
    EXPECT_EQ(Key("EquippedGreatSwordStorageIndex"), 3);
    // Equipping has to change both the stored key and the static that the running game uses.
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 3);
    EXPECT_EQ(Plays("OnEquipSound"), 1);
    // The list is built again: the new row of slot 3 carries the marker and is the selected one.
    const auto& rows = Find("EquipmentSwordListScrollViewContent").children();
    // The message text and the rows of slots 2 and 3, so the rows of the earlier build are already
    // gone.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(RowMarked("SwordRow3"));
    EXPECT_EQ(menu->CurrentSelectedWeaponStorageIndex, 3);
    EXPECT_TRUE(Shown("SwordInfoPanelUnequipButton"));
}

TEST_F(InfoPanels, UnequippingASwordWaitsForTheStealthLesson) {
    Enter();
    OpenList(PauseMenu::KatanaList);
    // Lowered while the list is open and raised again below, without opening the list anew: the
    // button looks at the flag when it is tapped.
    TutorialScript::StealthGopherTutorialDone = false;
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("SwordInfoPanelUnequipButton"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(Key("EquippedSwordStorageIndex"), 1);
    TutorialScript::StealthGopherTutorialDone = true;
    ASSERT_TRUE(Tap("SwordInfoPanelUnequipButton"));
    // Slot 0 means that no sword is equipped; the fallback of -1 would show a missing key.
    EXPECT_EQ(Key("EquippedSwordStorageIndex", -1), 0);
    EXPECT_TRUE(Shown("SwordInfoPanelEquipButton"));
}

// The info panels' texts and figures, item by item.
TEST_F(InfoPanels, TheItemPanelsShowTheirDescriptionsAndFigures) {
    Prefs::SetInt("AttackPower", 10);
    Prefs::SetInt("SatchelCapacity", 5);
    Prefs::SetInt("ShurikenQuantity", 3);
    Prefs::SetInt("FlyingBombQuantity", 1);
    Prefs::SetInt("GunQuantity", 1);
    Prefs::SetInt("SilverBulletQuantity", 3);
    Prefs::SetInt("DivineElixirQuantity", 2);
    Prefs::SetInt("DivineElixirStorage", 1);
    Enter();
    OpenList(PauseMenu::SpecialAttackAList);
    ASSERT_TRUE(Tap("SpecialAttackRowShuriken"));
    // The shuriken's own 20 plus the stored AttackPower of 10. The flying bomb gets no such
    // addition and shows a plain 40, and the gun hides the row altogether.
    EXPECT_EQ(TextOf("SpecialAttacksInfoPanelAttackPowerText"), "20 + 10");
    EXPECT_TRUE(Shown("SpecialAttacksInfoPanelAttackPowerRow"));
    // The panel writes carried, capacity and storage without a space before the bracket, whereas
    // the bullet row further down has one. The shuriken's row shows a total instead.
    EXPECT_EQ(TextOf("SpecialAttacksInfoPanelQuantityText"), "3/5(0)");
    EXPECT_EQ(Find("SpecialAttackRowShuriken").GetComponent<PauseMenuSpecialAttackItemBlock>()->Quantity->text, "Total: 3");
    ASSERT_TRUE(Tap("SpecialAttackRowFlyingBomb"));
    EXPECT_EQ(TextOf("SpecialAttacksInfoPanelAttackPowerText"), "40");
    ASSERT_TRUE(Tap("SpecialAttackRowGun"));
    EXPECT_FALSE(Shown("SpecialAttacksInfoPanelAttackPowerRow"));
    EXPECT_EQ(TextOf("SpecialAttacksInfoPanelQuantityText"), "");
    EXPECT_EQ(Find("SpecialAttackRowGun").GetComponent<PauseMenuSpecialAttackItemBlock>()->Quantity->text, "");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with these words.
    EXPECT_EQ(TextOf("SpecialAttacksInfoPanelDescriptionText").rfind("Guns are weapons", 0), 0u);

    OpenList(PauseMenu::BulletsList);
    // No row is tapped: with no bullet equipped, the list selects its first row by itself, and the
    // silver bullet is the only one carried.
    EXPECT_EQ(TextOf("BulletsInfoPanelAttackPowerText"), "60");
    EXPECT_EQ(TextOf("BulletsInfoPanelAccuracyText"), "100");
    EXPECT_EQ(TextOf("BulletsInfoPanelTriggerSpeedText"), "100");
    EXPECT_EQ(Find("BulletRowSilverBullet").GetComponent<PauseMenuBulletItemBlock>()->Quantity->text, "3/5 (0)");

    OpenList(PauseMenu::ElixirAList);
    EXPECT_EQ(TextOf("ElixirInfoPanelQuantityText"), "2/5(1)");
    EXPECT_EQ(TextOf("ElixirInfoPanelDescriptionText"), engine::Localization::GetPhrase("Elixirs/Description - Divine"));
    // Without this the comparison above would also hold if the panel and the lookup both gave back
    // the bare key.
    EXPECT_NE(TextOf("ElixirInfoPanelDescriptionText"), "Elixirs/Description - Divine");
}

TEST_F(InfoPanels, TheLookInUseCannotBeChosenAgain) {
    Prefs::SetInt("WhiteLotus", 1);
    Enter();
    OpenList(PauseMenu::CharacterList);
    EXPECT_TRUE(Shown("CharacterInfoPanelEquipButton"));
    // A look has no Unequip: the button for the one in use stays visible but cannot be tapped, and
    // the same happens right after another one is equipped.
    EXPECT_FALSE(ButtonOf("CharacterInfoPanelEquipButton").interactable);
    ASSERT_TRUE(Tap("CharacterRowEliteHunter"));
    ASSERT_TRUE(Tap("CharacterInfoPanelEquipButton"));
    EXPECT_EQ(Key("CurrentCharacterIndex"), 1);
    EXPECT_FALSE(ButtonOf("CharacterInfoPanelEquipButton").interactable);

    OpenList(PauseMenu::CostumeList);
    ASSERT_TRUE(Tap("CostumeRowWhiteLotus"));
    EXPECT_EQ(TextOf("CostumeInfoPanelDescriptionName"), "WhiteLotus");
    EXPECT_EQ(TextOf("CostumeInfoPanelDescriptionText").rfind("The costume of the White Lotus clan.", 0), 0u);
    ASSERT_TRUE(Tap("CostumeInfoPanelEquipButton"));
    EXPECT_EQ(Key("CurrentCostumeIndex"), 1);
    EXPECT_FALSE(ButtonOf("CostumeInfoPanelEquipButton").interactable);
}

TEST_F(InfoPanels, ThreeUnequipButtonsWaitForTheirLessons) {
    Prefs::SetInt("LifeElixirQuantity", 1);
    Prefs::SetInt("ElixirAIndex", int(Elixirs::AllElixir::LifeElixir));
    Prefs::SetInt("SmokeBombQuantity", 1);
    Prefs::SetInt("AbilityAIndex", int(Abilities::AllSpecialAttacks::SmokeBomb));
    Prefs::SetInt("CommonBulletQuantity", 1);
    Prefs::SetInt("CurrentBullet", int(Bullets::AllBullets::CommonBullet));
    Enter();
    struct Case {
        int list;
        const char* button;
        // Points at the static flag of the lesson that the button waits for; special attacks and
        // bullets share one.
        bool* lesson;
        const char* key;
        int equipped;
    };
    for (const Case c : {Case{PauseMenu::ElixirAList, "ElixirInfoPanelUnequipButton", &TutorialScript::TutorialShowed,
                              "ElixirAIndex", int(Elixirs::AllElixir::LifeElixir)},
                         Case{PauseMenu::SpecialAttackAList, "SpecialAttacksInfoPanelUnequipButton",
                              &TutorialScript::specialAttackTutorialDone, "AbilityAIndex",
                              int(Abilities::AllSpecialAttacks::SmokeBomb)},
                         Case{PauseMenu::BulletsList, "BulletsInfoPanelUnequipButton",
                              &TutorialScript::specialAttackTutorialDone, "CurrentBullet",
                              int(Bullets::AllBullets::CommonBullet)}}) {
        SCOPED_TRACE(c.button);
        // The list is opened before the flag is lowered, since an unfinished special-attack lesson
        // can itself keep lists closed. The flag is raised again before the next case for the same
        // reason.
        OpenList(c.list);
        ASSERT_TRUE(Shown(c.button));
        *c.lesson = false;
        const int errors = Plays("ErrorSFX");
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
        // The refused tap must leave the item in its slot and the button in view; the second tap,
        // with the lesson done, stores 0 and hides it.
        EXPECT_EQ(Key(c.key), c.equipped);
        EXPECT_TRUE(Shown(c.button));
        *c.lesson = true;
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(Key(c.key), 0);
        EXPECT_FALSE(Shown(c.button));
    }
}

// An elixir in the other slot stays where it is when the open list's slot holds another one: Unequip empties
// the slot that holds the selected elixir.
TEST_F(InfoPanels, UnequipEmptiesTheSlotThatHoldsTheSelectedItem) {
    Prefs::SetInt("LifeElixirQuantity", 1);
    Prefs::SetInt("KiElixirQuantity", 1);
    Prefs::SetInt("ElixirAIndex", int(Elixirs::AllElixir::KiElixir));
    Prefs::SetInt("ElixirBIndex", int(Elixirs::AllElixir::LifeElixir));
    Enter();
    OpenList(PauseMenu::ElixirAList);
    ASSERT_TRUE(Tap("ElixirRowLifeElixir"));
    // LifeElixir is offered for unequipping although the open list belongs to slot A and the
    // elixir sits in slot B.
    EXPECT_TRUE(Shown("ElixirInfoPanelUnequipButton"));
    ASSERT_TRUE(Tap("ElixirInfoPanelUnequipButton"));
    // Slot A keeps KiElixir and slot B becomes 0, so the slot is found by the selected elixir and
    // not by the open list.
    EXPECT_EQ(Key("ElixirAIndex"), int(Elixirs::AllElixir::KiElixir));
    EXPECT_EQ(Key("ElixirBIndex"), 0);

    // Equip puts the selected item into the open list's slot.
    ASSERT_TRUE(Tap("ElixirInfoPanelEquipButton"));
    // Equipping goes by the open list instead, so LifeElixir takes slot A and replaces KiElixir
    // there.
    EXPECT_EQ(Key("ElixirAIndex"), int(Elixirs::AllElixir::LifeElixir));
}

}  // namespace
