/*
 * Checks that the player's look follows the stored character and costume indices: the body's mesh
 * and material, the clan accessories, and the glow of the fifth costume, which depends on the
 * weapon in hand. Preferences that matter at start are written before StartLevel. After that the
 * tests equip through the look and weapon components and read the renderer, the accessories and
 * the material lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerFixture.h"

using engine::Prefs;
using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

namespace {

class Look : public player_testing::PlayerTest {
protected:
    // Which accessories show, each kind in its order: head, left arm, right arm.
    std::vector<int> Shown() const {
        // Positions are stored plus one, so costume 3 with its three accessories reads as {3, 3,
        // 3}. Costume 0 has none and gives an empty list.
        std::vector<int> shown;
        for (const auto* list :
             {&look->AllClanHeadAccessories, &look->AllClanLeftArmAccessories, &look->AllClanRightArmAccessories})
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i]->activeSelf()) shown.push_back(int(i) + 1);
        return shown;
    }
    engine::Color Emission(const std::vector<engine::MaterialRef>& materials) const {
        // Index 4 is the fifth costume. The colour is read from the material list and not from the
        // renderer, so bodies the player is not wearing can be checked too.
        return materials[4]->GetColor("_EmissionColor");
    }
};

}  // namespace

TEST_F(Look, EachCostumeShowsOnlyItsOwnClanAccessories) {
    StartLevel();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Key("Default"), 1);
    EXPECT_EQ(Key("Outsider"), 1);
    EXPECT_EQ(CharacterAndCostumes::CostumesPrices, (std::vector<int>{0, 400, 850, 1950, 12}));
    for (int costume = 0; costume < CharacterAndCostumes::kCostumeCount; ++costume) {
        SCOPED_TRACE(costume);
        look->EquipCostume(costume);
        EXPECT_EQ(Key("CurrentCostumeIndex", -1), costume);
        // The round brackets matter: they make three copies of the costume number, while braces
        // would make the two elements 3 and costume.
        const std::vector<int> expected = costume == 0 ? std::vector<int>{} : std::vector<int>(3, costume);
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(look->BodyRenderer->materials.at(0), look->AllOutsiderCostumesMaterial[std::size_t(costume)]);
    }
    // One sound for each of the five costumes equipped in the loop, and none from loading the
    // level.
    EXPECT_EQ(Plays("OnEquipSound"), 5);
}

TEST_F(Look, ABodyWearsItsOwnMaterialOfTheCostume) {
    StartLevel();
    look->EquipCostume(2);
    // Changing the body keeps the chosen costume, and the material is looked up again in the new
    // body's own list.
    look->EquipCharacter(2);
    EXPECT_EQ(Key("CurrentCharacterIndex"), 2);
    EXPECT_EQ(look->BodyRenderer->sharedMesh->name, "WildHunter");
    EXPECT_EQ(look->BodyRenderer->materials.at(0)->name, "WildHunterMatsunaga");
    look->EquipCharacter(1);
    EXPECT_EQ(look->BodyRenderer->materials.at(0)->name, "EliteHunterMatsunaga");
}

TEST_F(Look, TheFifthCostumeGlowsInTheColourOfAModelFourWeapon) {
    struct Case {
        Name weapon;
        engine::Color colour;
    };
    const Case cases[] = {
        {Name::DefaultSword, {1, 1, 1, 1}},
        {Name::Sword4Lvl3, {2, 1.8431373f, 0.03137255f, 2}},
        {Name::GreatSword4Lvl3, {0, 2, 2, 2}},
        {Name::GreatSword3Lvl3, {1, 1, 1, 1}},
        {Name::TwinSword4Lvl3, {2, 0, 0, 2}},
    };
    TutorialShown();
    Prefs::SetInt("CurrentCostumeIndex", 4);
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(WeaponManager::NameOf(c.weapon));
        // Every case reuses inventory slot 1. Slot 0 is equipped first to empty the hand, so the
        // glow of the previous weapon cannot pass for the new one.
        swords->InventorySwords[1] = c.weapon;
        weapons->EquipWeaponFromInventory(Type::Sword, 0, false);
        weapons->EquipWeaponFromInventory(WeaponManager::GetWeaponType(c.weapon), 1, false);
        // The glow has to reach the lists of all three bodies, whichever one is worn.
        for (const auto* materials :
             {&look->AllOutsiderCostumesMaterial, &look->AllEliteHunterCostumesMaterial, &look->AllWildHunterCostumesMaterial})
            EXPECT_EQ(Emission(*materials), c.colour);
        weapons->EquipWeaponFromInventory(WeaponManager::GetWeaponType(c.weapon), 0, false);
    }
    // With no weapon in hand the glow is white.
    EXPECT_EQ(Emission(look->AllOutsiderCostumesMaterial), engine::Color(1, 1, 1, 1));
}

TEST_F(Look, StoredIndicesOutsideTheTablesReadAsTheSceneValues) {
    // The table has entries 0 to 4, so 7 is out of range, and the character key below holds text
    // where a number is expected. Both are read as 0 with a warning.
    Prefs::SetInt("CurrentCostumeIndex", 7);
    Prefs::SetString("CurrentCharacterIndex", "WildHunter");
    engine::LogCapture log;
    StartLevel();
    EXPECT_EQ(look->CurrentCostumeIndex, 0);
    EXPECT_EQ(look->CurrentCharacterIndex, 0);
    EXPECT_EQ(look->BodyRenderer->sharedMesh->name, "Outsider");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"CurrentCostumeIndex\" 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"CurrentCharacterIndex\" WildHunter"));
    // The fallback applies to the value in use only; the stored 7 is left as it was.
    EXPECT_EQ(Key("CurrentCostumeIndex"), 7);
}
