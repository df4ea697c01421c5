/*
 * Checks how a weapon name becomes a card of pictures, a level label and an equipped marker, at
 * three depths. First the display table alone is compared with a full list of expected rows. Then
 * cards are filled from small picture lists made by hand, which shows how a picture is matched and
 * what happens without a match. Last, the real menu's fill methods are called on one of its own
 * blocks. A card keeps what a fill does not replace, so the order of the fills within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "menus/PauseMenuFixture.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/SwordDisplayTable.h"
#include "support/EngineFixture.h"

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

namespace {

// Every weapon name's card, as the display table gives it.
TEST(SwordDisplayTable, EveryWeaponNameHasItsCard) {
    // One expected card. The picture, clan and background columns are full sprite names, while the
    // level column is a fragment: Level2 also finds a sprite called GoldLevel2.
    struct Row {
        Name name;
        Type kind;
        const char* picture;
        const char* clan;
        const char* background;  // "" : hidden
        const char* label;
        const char* level;
    };
    // The rows follow a pattern: the weapon's number is also its clan's, and the fourth weapon of
    // each kind exists at level 3 only. The exceptions are None and DefaultSword, which have no
    // clan and so no background, and the twin swords, whose pictures are called DualSwords.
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
    // Ties the list to the number of names: when that grows, the test stops here until the new
    // name has its row.
    ASSERT_EQ(std::size(rows), std::size_t(WeaponManager::kWeaponNameCount));
    for (const Row& row : rows) {
        // Names the weapon in the failure message, since the checks in the loop look alike for
        // every row.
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

// The card fillings over a screen's own picture lists, with no menu behind them.
class CardFilling : public testing_support::EngineTest {
protected:
    // The picture is placed under the card, so the card has to exist before the first call.
    engine::Image* Picture(const char* name, const char* sprite) {
        auto* image = Object(name, &card->transform()).AddComponent<engine::Image>();
        image->sprite = engine::MakeSprite(sprite);
        return image;
    }
    static std::string Name(const engine::Image* image) { return image->sprite ? image->sprite->name : "<none>"; }
    void SetUp() override {
        card = Object("Card").AddComponent<PauseMenuSwordItemBlock>();
        // Every picture starts out as "Template", a name that none of the lists holds, so a part
        // that was left alone can be told from one that was filled.
        card->SwordImage = Picture("SwordImage", "Template");
        card->ClanImage = Picture("ClanImage", "Template");
        card->ClanBackgroundImage = Picture("ClanBackgroundImage", "Template");
        card->LevelImage = Picture("LevelImage", "Template");
        card->LevelText = Object("LevelText", &card->transform()).AddComponent<engine::Text>();
        card->EquippedText = Object("EquippedText", &card->transform()).AddComponent<engine::Text>();
    }
    PauseMenuSwordItemBlock* card = nullptr;
    // Two pictures of one name and two levels that both contain "Level2": the first of each wins.
    std::vector<engine::SpriteRef> swords{engine::MakeSprite("GreatSword2"), engine::MakeSprite("GreatSword2"),
                                          engine::MakeSprite("Sword1")};
    std::vector<engine::SpriteRef> clans{engine::MakeSprite("Clan2Symbol")};
    std::vector<engine::SpriteRef> backgrounds{engine::MakeSprite("Clan2Image")};
    // The order matters: "GoldLevel2" comes first and wins because it contains "Level2", although
    // the second entry matches exactly.
    std::vector<engine::SpriteRef> levels{engine::MakeSprite("GoldLevel2"), engine::MakeSprite("Level2")};
    // Holds pointers to the four lists, not copies, in the order swords, clans, backgrounds,
    // levels. A null pointer stands for a list that a screen does not have.
    SwordPictures pictures{&swords, &clans, &backgrounds, &levels};
};

TEST_F(CardFilling, ExactNamesAndTheFirstContainingLevelWinAndNoMatchKeepsThePicture) {
    SwordDisplayTable::FillSwordBlock(Type::GreatSword, Name::GreatSword2Lvl2, 2, *card, pictures);
    // Both first pictures have the same name, so the name could not tell which was taken; the
    // sprite reference is compared instead.
    EXPECT_EQ(card->SwordImage->sprite, swords[0]);
    EXPECT_EQ(Name(card->ClanImage.get()), "Clan2Symbol");
    EXPECT_EQ(Name(card->ClanBackgroundImage.get()), "Clan2Image");
    EXPECT_EQ(Name(card->LevelImage.get()), "GoldLevel2");
    EXPECT_EQ(card->LevelText->text, "LEVEL 2");

    // No "Clan3..." and no level-3 picture: those parts keep what they showed.
    SwordDisplayTable::FillSwordBlock(Type::GreatSword, Name::GreatSword3Lvl3, 2, *card, pictures);
    EXPECT_EQ(Name(card->SwordImage.get()), "GreatSword2");
    EXPECT_EQ(Name(card->ClanImage.get()), "Clan2Symbol");
    EXPECT_EQ(Name(card->LevelImage.get()), "GoldLevel2");
    // The label needs no picture to match, so it moves on to level 3 while the level picture still
    // shows level 2.
    EXPECT_EQ(card->LevelText->text, "LEVEL 3");

    // A screen without level pictures leaves the level picture alone.
    SwordDisplayTable::FillCard(Name::Sword1Lvl1, {&swords, &clans, &backgrounds, nullptr},
                                {card->SwordImage.get(), nullptr, nullptr, card->LevelText.get(), card->LevelImage.get()});
    // Each part is filled on its own: the sword picture changes although the clan targets are null
    // and the level list is missing.
    EXPECT_EQ(Name(card->SwordImage.get()), "Sword1");
    EXPECT_EQ(Name(card->LevelImage.get()), "GoldLevel2");
}

TEST_F(CardFilling, TheMarkerFollowsTheStoredSlotOfItsOwnKindOnly) {
    // Starts the test without stored slots; the same call at the end keeps the slots written here
    // from reaching later tests.
    engine::Prefs::Use(nullptr);
    // No key yet: every kind reads slot 0.
    SwordDisplayTable::FillSwordBlock(Type::TwinSwords, Name::None, 0, *card, pictures);
    // A missing key reads as 0, so the card in slot 0 is marked even though its weapon is None.
    EXPECT_TRUE(card->EquippedText->enabled());
    // Swords and twin swords get different slots and great swords get none, so reading the wrong
    // kind's key shows up in the cases below.
    engine::Prefs::SetInt(WeaponManager::kEquippedSwordStorageIndex, 3);
    engine::Prefs::SetInt(WeaponManager::kEquippedDualSwordStorageIndex, 4);
    // Slot 3 is marked for a sword but not for twin swords, whose key holds 4. Great swords have
    // no key and fall back to slot 0.
    const struct {
        Type kind;
        int slot;
        bool marked;
    } cases[] = {{Type::Sword, 3, true}, {Type::Sword, 4, false}, {Type::TwinSwords, 4, true},
                 {Type::TwinSwords, 3, false}, {Type::GreatSword, 3, false}, {Type::GreatSword, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " at " << c.slot);
        // The weapon stays the same in every case, even where it is not of the given kind, so the
        // marker can depend only on the kind and the slot.
        SwordDisplayTable::FillSwordBlock(c.kind, Name::TwinSword1Lvl1, c.slot, *card, pictures);
        EXPECT_EQ(card->EquippedText->enabled(), c.marked);
    }
    // A card of no kind is left alone, marker included.
    SwordDisplayTable::FillSwordBlock(Type::None, Name::Sword1Lvl1, 3, *card, pictures);
    // Still marked from the last case, the great sword in slot 0.
    EXPECT_TRUE(card->EquippedText->enabled());
    // "Sword1" is among the pictures and would have been found by a fill. The earlier fills left
    // "Template" in place because the list holds neither "None" nor "DualSwords1".
    EXPECT_EQ(Name(card->SwordImage.get()), "Template");
    engine::Prefs::Use(nullptr);
}

// A card alone, with the menu's pictures and a marker.
class SwordCards : public menu_testing::PauseMenuTest {
protected:
    PauseMenuSwordItemBlock* card = nullptr;
    void SetUp() override {
        Enter();
        // The card is the menu's own katana block. It is used as a plain target, and the fill
        // methods are called on it without opening the menu.
        card = menu->EquipmentKatanaBlock.get();
    }
    std::string Picture(const engine::Ref<engine::Image>& image) { return image->sprite ? image->sprite->name : "<none>"; }
};

TEST_F(SwordCards, NoneShowsTheEmptyCardAndAnotherKindOnlyMovesTheMarker) {
    // The equipped sword is in slot 3, so the card filled for slot 0 below must lose its marker.
    engine::Prefs::SetInt(WeaponManager::kEquippedSwordStorageIndex, 3);
    menu->SetEquipmentSwordBlockAccordingToWeaponType(Type::Sword, Name::None, 0, *card);
    EXPECT_EQ(Picture(card->SwordImage), "None");
    EXPECT_EQ(Picture(card->ClanImage), "NoClan");
    // A weapon without a clan has an empty background name, which hides the whole object instead
    // of keeping the old picture.
    EXPECT_FALSE(card->ClanBackgroundImage->gameObject().activeSelf());
    EXPECT_EQ(card->LevelText->text, "");
    // The equipment fill gives a "Strip" picture, while the other fill used further down gives a
    // "Row" one, so the expected name depends on the method called.
    EXPECT_EQ(Picture(card->LevelImage), "StripNone");
    EXPECT_FALSE(card->EquippedText->enabled());

    // A great sword is passed as a sword. The slot matches, so the marker comes on, but the
    // pictures and the label stay those of the empty card.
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
    // No slot is stored in this test, so the great sword key reads as 0 and slot 0 is marked.
    menu->SetEquipmentSwordBlockAccordingToWeaponType(Type::GreatSword, Name::None, 0, *card);
    EXPECT_TRUE(card->EquippedText->enabled());
    // Neither picture contains "Level3" and both contain "Level1", so one list serves for the
    // missing match and for the first of two.
    menu->AllLevelSprites = {engine::MakeSprite("BronzeLevel1"), engine::MakeSprite("SilverLevel1")};
    menu->SetSwordBlockAccordingToSwordName(Name::TwinSword4Lvl3, 0, *card);
    EXPECT_EQ(Picture(card->SwordImage), "DualSwords4");
    // "StripNone" is left over from the first fill of this test; the sword picture has changed all
    // the same.
    EXPECT_EQ(Picture(card->LevelImage), "StripNone") << "no level picture contains Level3";
    // Both pictures fit level 1, and the earlier one in the list is taken.
    menu->SetSwordBlockAccordingToSwordName(Name::TwinSword1Lvl1, 0, *card);
    EXPECT_EQ(Picture(card->LevelImage), "BronzeLevel1");
    // A kind of none fills nothing.
    menu->SetSwordBlockAccordingToSwordName(Name::None, 0, *card);
    // The card still shows the previous twin swords. Here the kind comes from the name, so None
    // ends the fill, whereas a None passed with a real kind, as at the start, draws the empty
    // card.
    EXPECT_EQ(Picture(card->SwordImage), "DualSwords1");
}

}  // namespace
