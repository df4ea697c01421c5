#include <gtest/gtest.h>

#include "menus/PauseMenuFixture.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/SwordDisplayTable.h"

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

namespace {

// Every weapon name's card, as the display table gives it.
TEST(SwordDisplayTable, EveryWeaponNameHasItsCard) {
    struct Row {
        Name name;
        Type kind;
        const char* picture;
        const char* clan;
        const char* background;  // "" : hidden
        const char* label;
        const char* level;
    };
    const Row rows[] = {
        {Name::None, Type::None, "None", "NoClan", "", "", "None"},
        {Name::DefaultSword, Type::Sword, "DefaultSword", "NoClan", "", "LEVEL 1", "Level1"},
        {Name::Sword1Lvl1, Type::Sword, "Sword1", "Clan1Symbol", "Clan1Image", "LEVEL 1", "Level1"},
        {Name::Sword1Lvl2, Type::Sword, "Sword1", "Clan1Symbol", "Clan1Image", "LEVEL 2", "Level2"},
        {Name::Sword1Lvl3, Type::Sword, "Sword1", "Clan1Symbol", "Clan1Image", "LEVEL 3", "Level3"},
        {Name::Sword2Lvl1, Type::Sword, "Sword2", "Clan2Symbol", "Clan2Image", "LEVEL 1", "Level1"},
        {Name::Sword2Lvl2, Type::Sword, "Sword2", "Clan2Symbol", "Clan2Image", "LEVEL 2", "Level2"},
        {Name::Sword2Lvl3, Type::Sword, "Sword2", "Clan2Symbol", "Clan2Image", "LEVEL 3", "Level3"},
        {Name::Sword3Lvl1, Type::Sword, "Sword3", "Clan3Symbol", "Clan3Image", "LEVEL 1", "Level1"},
        {Name::Sword3Lvl2, Type::Sword, "Sword3", "Clan3Symbol", "Clan3Image", "LEVEL 2", "Level2"},
        {Name::Sword3Lvl3, Type::Sword, "Sword3", "Clan3Symbol", "Clan3Image", "LEVEL 3", "Level3"},
        {Name::Sword4Lvl3, Type::Sword, "Sword4", "Clan4Symbol", "Clan4Image", "LEVEL 3", "Level3"},
        {Name::GreatSword1Lvl1, Type::GreatSword, "GreatSword1", "Clan1Symbol", "Clan1Image", "LEVEL 1", "Level1"},
        {Name::GreatSword1Lvl2, Type::GreatSword, "GreatSword1", "Clan1Symbol", "Clan1Image", "LEVEL 2", "Level2"},
        {Name::GreatSword1Lvl3, Type::GreatSword, "GreatSword1", "Clan1Symbol", "Clan1Image", "LEVEL 3", "Level3"},
        {Name::GreatSword2Lvl1, Type::GreatSword, "GreatSword2", "Clan2Symbol", "Clan2Image", "LEVEL 1", "Level1"},
        {Name::GreatSword2Lvl2, Type::GreatSword, "GreatSword2", "Clan2Symbol", "Clan2Image", "LEVEL 2", "Level2"},
        {Name::GreatSword2Lvl3, Type::GreatSword, "GreatSword2", "Clan2Symbol", "Clan2Image", "LEVEL 3", "Level3"},
        {Name::GreatSword3Lvl1, Type::GreatSword, "GreatSword3", "Clan3Symbol", "Clan3Image", "LEVEL 1", "Level1"},
        {Name::GreatSword3Lvl2, Type::GreatSword, "GreatSword3", "Clan3Symbol", "Clan3Image", "LEVEL 2", "Level2"},
        {Name::GreatSword3Lvl3, Type::GreatSword, "GreatSword3", "Clan3Symbol", "Clan3Image", "LEVEL 3", "Level3"},
        {Name::GreatSword4Lvl3, Type::GreatSword, "GreatSword4", "Clan4Symbol", "Clan4Image", "LEVEL 3", "Level3"},
        {Name::TwinSword1Lvl1, Type::TwinSwords, "DualSwords1", "Clan1Symbol", "Clan1Image", "LEVEL 1", "Level1"},
        {Name::TwinSword1Lvl2, Type::TwinSwords, "DualSwords1", "Clan1Symbol", "Clan1Image", "LEVEL 2", "Level2"},
        {Name::TwinSword1Lvl3, Type::TwinSwords, "DualSwords1", "Clan1Symbol", "Clan1Image", "LEVEL 3", "Level3"},
        {Name::TwinSword2Lvl1, Type::TwinSwords, "DualSwords2", "Clan2Symbol", "Clan2Image", "LEVEL 1", "Level1"},
        {Name::TwinSword2Lvl2, Type::TwinSwords, "DualSwords2", "Clan2Symbol", "Clan2Image", "LEVEL 2", "Level2"},
        {Name::TwinSword2Lvl3, Type::TwinSwords, "DualSwords2", "Clan2Symbol", "Clan2Image", "LEVEL 3", "Level3"},
        {Name::TwinSword3Lvl1, Type::TwinSwords, "DualSwords3", "Clan3Symbol", "Clan3Image", "LEVEL 1", "Level1"},
        {Name::TwinSword3Lvl2, Type::TwinSwords, "DualSwords3", "Clan3Symbol", "Clan3Image", "LEVEL 2", "Level2"},
        {Name::TwinSword3Lvl3, Type::TwinSwords, "DualSwords3", "Clan3Symbol", "Clan3Image", "LEVEL 3", "Level3"},
        {Name::TwinSword4Lvl3, Type::TwinSwords, "DualSwords4", "Clan4Symbol", "Clan4Image", "LEVEL 3", "Level3"},
    };
    ASSERT_EQ(std::size(rows), std::size_t(WeaponManager::kWeaponNameCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(WeaponManager::NameOf(row.name));
        const SwordCard card = SwordDisplayTable::CardOf(row.name);
        EXPECT_EQ(SwordDisplayTable::ReturnWeaponType(row.name), row.kind);
        EXPECT_EQ(card.swordPicture, row.picture);
        EXPECT_EQ(card.clanSymbol, row.clan);
        EXPECT_EQ(card.clanBackground, row.background);
        EXPECT_EQ(card.levelLabel, row.label);
        EXPECT_EQ(card.levelKey, row.level);
    }
    // A value outside the names reads as no sword.
    EXPECT_EQ(SwordDisplayTable::ReturnWeaponType(Name(40)), Type::None);
    EXPECT_EQ(SwordDisplayTable::CardOf(Name(40)).swordPicture, "None");
}

// A card alone, with the menu's pictures and a marker.
class SwordCards : public menu_testing::PauseMenuTest {
protected:
    PauseMenuSwordItemBlock* card = nullptr;
    void SetUp() override {
        Enter();
        card = menu->EquipmentKatanaBlock.get();
    }
    std::string Picture(const engine::Ref<engine::Image>& image) { return image->sprite ? image->sprite->name : "<none>"; }
};

TEST_F(SwordCards, NoneShowsTheEmptyCardAndAnotherKindOnlyMovesTheMarker) {
    engine::Prefs::SetInt(WeaponManager::kEquippedSwordStorageIndex, 3);
    menu->SetEquipmentSwordBlockAccordingToWeaponType(Type::Sword, Name::None, 0, *card);
    EXPECT_EQ(Picture(card->SwordImage), "None");
    EXPECT_EQ(Picture(card->ClanImage), "NoClan");
    EXPECT_FALSE(card->ClanBackgroundImage->gameObject().activeSelf());
    EXPECT_EQ(card->LevelText->text, "");
    EXPECT_EQ(Picture(card->LevelImage), "StripNone");
    EXPECT_FALSE(card->EquippedText->enabled());

    menu->SetEquipmentSwordBlockAccordingToWeaponType(Type::Sword, Name::GreatSword2Lvl3, 3, *card);
    EXPECT_TRUE(card->EquippedText->enabled());
    EXPECT_EQ(Picture(card->SwordImage), "None");
    EXPECT_EQ(card->LevelText->text, "");

    // A clan sword after a clanless one shows its background again.
    menu->SetSwordBlockAccordingToWeaponType(Type::Sword, Name::Sword4Lvl3, 3, *card);
    EXPECT_EQ(Picture(card->SwordImage), "Sword4");
    EXPECT_TRUE(card->ClanBackgroundImage->gameObject().activeSelf());
    EXPECT_EQ(Picture(card->ClanBackgroundImage), "Clan4Image");
    EXPECT_EQ(card->LevelText->text, "LEVEL 3");
    EXPECT_EQ(Picture(card->LevelImage), "RowLevel3");
}

TEST_F(SwordCards, AMissingKeyMarksSlotZeroAndTheFirstLevelPictureWins) {
    menu->SetEquipmentSwordBlockAccordingToWeaponType(Type::GreatSword, Name::None, 0, *card);
    EXPECT_TRUE(card->EquippedText->enabled());
    menu->AllLevelSprites = {engine::MakeSprite("BronzeLevel1"), engine::MakeSprite("SilverLevel1")};
    menu->SetSwordBlockAccordingToSwordName(Name::TwinSword4Lvl3, 0, *card);
    EXPECT_EQ(Picture(card->SwordImage), "DualSwords4");
    EXPECT_EQ(Picture(card->LevelImage), "StripNone") << "no level picture contains Level3";
    menu->SetSwordBlockAccordingToSwordName(Name::TwinSword1Lvl1, 0, *card);
    EXPECT_EQ(Picture(card->LevelImage), "BronzeLevel1");
    // A kind of none fills nothing.
    menu->SetSwordBlockAccordingToSwordName(Name::None, 0, *card);
    EXPECT_EQ(Picture(card->SwordImage), "DualSwords1");
}

}  // namespace
