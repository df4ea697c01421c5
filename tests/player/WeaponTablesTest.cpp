/*
 * Compares the static weapon tables with a second copy of the same data written out by hand. A
 * row's place in the list is the numeric value of its weapon, so one index reaches the name, type,
 * attack power, price, gem slots and maximum durability alike. The tables are filled first and
 * then read row by row, and a few lookups outside the list follow.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"

namespace {

using Type = WeaponManager::WeaponType;
using Name = WeaponManager::AllWeaponNames;

// The fields are filled by position in the rows below, so changing their order here means changing
// every row. Attack comes before price, and both are plain integers that the compiler would not
// tell apart.
struct Row {
    const char* name;
    Type type;
    int attack;
    int price;
    // Colours in slot order, which matters: Green, Blue, Green is a different weapon setting from
    // Green, Green, Blue.
    std::array<const char*, 3> gems;
    int durability;
};

// The weapon table as the game's design gives it, one row per weapon value.
const Row kRows[] = {
    {"None", Type::None, 0, 0, {"Green", "Blue", "Blue"}, 0},
    {"DefaultSword", Type::Sword, 10, 500, {"Green", "Blue", "Blue"}, 40},
    {"Sword1Lvl1", Type::Sword, 15, 750, {"Green", "Green", "Green"}, 45},
    {"Sword1Lvl2", Type::Sword, 20, 1000, {"Green", "Green", "Green"}, 47},
    {"Sword1Lvl3", Type::Sword, 28, 1400, {"Green", "Green", "Blue"}, 50},
    {"Sword2Lvl1", Type::Sword, 32, 1600, {"Green", "Green", "Green"}, 52},
    {"Sword2Lvl2", Type::Sword, 38, 1900, {"Green", "Blue", "Green"}, 58},
    {"Sword2Lvl3", Type::Sword, 43, 2150, {"Green", "Blue", "Blue"}, 63},
    {"Sword3Lvl1", Type::Sword, 45, 2250, {"Green", "Green", "Green"}, 67},
    {"Sword3Lvl2", Type::Sword, 51, 2550, {"Yellow", "Blue", "Blue"}, 70},
    {"Sword3Lvl3", Type::Sword, 58, 2900, {"Yellow", "Yellow", "Blue"}, 75},
    {"Sword4Lvl3", Type::Sword, 70, 46, {"Yellow", "Yellow", "Yellow"}, 500},
    {"GreatSword1Lvl1", Type::GreatSword, 20, 1000, {"Green", "Green", "Green"}, 50},
    {"GreatSword1Lvl2", Type::GreatSword, 27, 1350, {"Green", "Green", "Green"}, 55},
    {"GreatSword1Lvl3", Type::GreatSword, 35, 1750, {"Blue", "Green", "Green"}, 65},
    {"GreatSword2Lvl1", Type::GreatSword, 38, 1900, {"Blue", "Green", "Green"}, 70},
    {"GreatSword2Lvl2", Type::GreatSword, 44, 2200, {"Blue", "Green", "Green"}, 76},
    {"GreatSword2Lvl3", Type::GreatSword, 55, 2750, {"Blue", "Blue", "Blue"}, 80},
    {"GreatSword3Lvl1", Type::GreatSword, 62, 2480, {"Blue", "Blue", "Blue"}, 83},
    {"GreatSword3Lvl2", Type::GreatSword, 70, 2800, {"Green", "Blue", "Yellow"}, 86},
    {"GreatSword3Lvl3", Type::GreatSword, 78, 3120, {"Yellow", "Yellow", "Yellow"}, 100},
    {"GreatSword4Lvl3", Type::GreatSword, 100, 65, {"Yellow", "Yellow", "Yellow"}, 500},
    {"TwinSword1Lvl1", Type::TwinSwords, 10, 300, {"Green", "Green", "Green"}, 35},
    {"TwinSword1Lvl2", Type::TwinSwords, 16, 480, {"Green", "Green", "Green"}, 37},
    {"TwinSword1Lvl3", Type::TwinSwords, 22, 660, {"Green", "Green", "Blue"}, 40},
    {"TwinSword2Lvl1", Type::TwinSwords, 30, 900, {"Green", "Green", "Blue"}, 43},
    {"TwinSword2Lvl2", Type::TwinSwords, 36, 1080, {"Green", "Blue", "Green"}, 48},
    {"TwinSword2Lvl3", Type::TwinSwords, 42, 1260, {"Blue", "Green", "Yellow"}, 54},
    {"TwinSword3Lvl1", Type::TwinSwords, 50, 1500, {"Blue", "Green", "Yellow"}, 58},
    {"TwinSword3Lvl2", Type::TwinSwords, 60, 1800, {"Blue", "Blue", "Yellow"}, 63},
    {"TwinSword3Lvl3", Type::TwinSwords, 65, 1950, {"Yellow", "Green", "Yellow"}, 70},
    {"TwinSword4Lvl3", Type::TwinSwords, 80, 46, {"Yellow", "Yellow", "Yellow"}, 500},
};

}  // namespace

TEST(WeaponTables, EveryWeaponValueMatchesTheDesignTable) {
    // Stops the build when a weapon is added or removed on one side only. It cannot notice two
    // swapped rows; the name check in the loop does that.
    static_assert(std::size(kRows) == WeaponManager::kWeaponNameCount);
    // The attack, price and durability arrays are read directly below, so both fill calls have to
    // come before the loop.
    WeaponManager::FillWeaponTables();
    SwordStorageSystem::SetWeaponsDurability();
    for (int i = 0; i < WeaponManager::kWeaponNameCount; ++i) {
        const Row& row = kRows[i];
        // Adds the weapon's name to a failure message, which would otherwise show bare numbers.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WeaponManager::NameOf(Name(i)), row.name);
        // Name and value are checked in both directions, so a text has to lead back to the same
        // index it came from.
        EXPECT_EQ(WeaponManager::WeaponNameFromText(row.name), Name(i));
        EXPECT_EQ(WeaponManager::GetWeaponType(row.name), row.type);
        EXPECT_EQ(WeaponManager::WeaponsAttackPower[std::size_t(i)], row.attack);
        EXPECT_EQ(WeaponManager::WeaponPrices[std::size_t(i)], row.price);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(i, slot), row.gems[std::size_t(slot)]);
        EXPECT_EQ(SwordStorageSystem::WeaponsMaximumDurability[std::size_t(i)], row.durability);
    }
    // A value outside the names reads as the starting sword's slots; a text that is no name is none.
    EXPECT_EQ(WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(32, 1), "Blue");
    // The 32 rows have indexes 0 to 31, so 32 is the first value past the end and -1 the first
    // below the start. Both give DefaultSword's Green, Blue, Blue: slot 1 is Blue and slot 0 is
    // Green.
    EXPECT_EQ(WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(-1, 0), "Green");
    // Built like a real name but not in the list, so the shape of the text is not enough.
    EXPECT_FALSE(WeaponManager::WeaponNameFromText("GreatSword5Lvl1").has_value());
    // Differs from DefaultSword only in its capitals: the lookup is case-sensitive.
    EXPECT_FALSE(WeaponManager::WeaponNameFromText("defaultsword").has_value());
}
