/*
 * Checks the weapon inventory, two lists in step where entry i of one names the weapon in slot i
 * and entry i of the other gives its durability, with slot 0 kept for no weapon. Both lists are
 * mirrored in stored settings as a count and numbered keys. A test writes the keys first, then
 * builds or starts the level, which loads them, and afterwards compares the lists in memory with
 * the keys. Wear comes in through the hit event, and selling a slot also has to move the equipped
 * slots that the weapon manager holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerFixture.h"

using engine::Prefs;
using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

namespace {

// Tests that land hits use StartLevel, because wear needs a weapon in hand. For loading, upgrades
// and repairs BuildLevel is enough.
class SwordInventory : public player_testing::PlayerTest {
protected:
    // A save whose tutorial was shown, holding these weapons at these durabilities.
    static void StoreInventory(const std::vector<Name>& names, const std::vector<int>& durabilities) {
        // Without this mark the level starts a new game and drops stored inventory keys. The two
        // lists must have the same length, since each count is written from its own list and a
        // difference makes the load warn.
        TutorialShown();
        Prefs::SetInt("InventorySwordsCount", int(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) Prefs::SetInt(engine::Str("InventorySwords_", i), int(names[i]));
        Prefs::SetInt("WeaponsDurabilityCount", int(durabilities.size()));
        for (std::size_t i = 0; i < durabilities.size(); ++i)
            Prefs::SetInt(engine::Str("WeaponsDurability_", i), durabilities[i]);
    }
    // Lands hits with the weapon in hand, as the melee manager reports them.
    void Hits(int n) {
        engine::DamageRecord record(10);
        engine::GameObject& target = Object("Target");
        auto* collider = target.AddComponent<engine::BoxCollider>();
        // Raising the event directly makes one call one landed hit, with no swing or contact that
        // could miss or count twice.
        for (int i = 0; i < n; ++i) events->OnGiveHit(record, *collider);
        engine::Destroy(&target);
    }
    // Reads the list in memory, while Key reads the stored value, so a test can check both sides.
    // The slot must exist, as the index is not checked.
    int Durability(int slot) const { return swords->WeaponsDurability[std::size_t(slot)]; }
};

}  // namespace

TEST_F(SwordInventory, AFreshGameHoldsTheEmptySlotAndTheStartingSword) {
    // Keys of an earlier game's inventory go with the new game.
    Prefs::SetInt("InventorySwordsCount", 3);
    Prefs::SetInt("InventorySwords_2", int(Name::GreatSword1Lvl1));
    Prefs::SetInt("WeaponsDurabilityCount", 3);
    Prefs::SetInt("WeaponsDurability_2", 50);
    BuildLevel();
    EXPECT_EQ(Key("InventorySwordsCount"), 2);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Key("InventorySwords_0", -1), 0);
    EXPECT_EQ(Key("InventorySwords_1"), 1);
    EXPECT_EQ(Key("WeaponsDurabilityCount"), 2);
    EXPECT_EQ(Key("WeaponsDurability_0", -1), 0);
    EXPECT_EQ(Key("WeaponsDurability_1"), 40);
    EXPECT_FALSE(Prefs::HasKey("InventorySwords_2"));
    EXPECT_FALSE(Prefs::HasKey("WeaponsDurability_2"));
    EXPECT_EQ(SwordStorageSystem::instance.get(), swords);
}

// The counts are chosen so that a shared counter would show. 40 hits cost 4 points, 40 to 36. Then
// 9 and 9 hits make 18 together, yet neither weapon wears; one more with the great sword gives 49,
// and one more with the sword gives 35.
TEST_F(SwordInventory, EveryTenthLandedHitWearsTheWeaponInHandAndTheClassesCountApart) {
    StoreInventory({Name::None, Name::DefaultSword, Name::GreatSword1Lvl1}, {0, 40, 50});
    // The great sword has to be equipped in its class, not just owned, or the switch could not
    // bring it to hand.
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 2);
    StartLevel();
    ASSERT_EQ(WeaponManager::weaponType, Type::Sword);
    Hits(40);
    EXPECT_EQ(Durability(1), 36);
    EXPECT_EQ(Key("WeaponsDurability_1"), 36);

    // Nine sword hits, then nine with the great sword: neither counter has reached ten.
    Hits(9);
    weapons->SwitchWeapon(true);
    ASSERT_EQ(WeaponManager::weaponType, Type::GreatSword);
    Hits(9);
    EXPECT_EQ(Durability(1), 36);
    EXPECT_EQ(Durability(2), 50);
    Hits(1);
    EXPECT_EQ(Durability(2), 49);
    weapons->SwitchWeapon(true);
    Hits(1);
    EXPECT_EQ(Durability(1), 35);

    // The practice fight wears nothing.
    FightPracticeManager::isTrainingMode = true;
    // Thirty hits would cost 3 points outside the practice fight.
    Hits(30);
    EXPECT_EQ(Durability(1), 35);
}

// The first ten hits take 7 to 6. The next hundred would take ten points more, far below zero, but
// the value and its key stay at 6.
TEST_F(SwordInventory, WearStopsAtSix) {
    StoreInventory({Name::None, Name::DefaultSword}, {0, 7});
    StartLevel();
    Hits(10);
    EXPECT_EQ(Durability(1), 6);
    Hits(100);
    EXPECT_EQ(Durability(1), 6);
    EXPECT_EQ(Key("WeaponsDurability_1"), 6);
}

// Removing slot 2 moves later weapons down by one. The sword in slot 1 stays, the twin swords go
// from 3 to 2 and the great sword from 4 to 3. An equipped slot left at 4 would point past the end
// of the four remaining entries, and one left at 3 would name another class's weapon.
TEST_F(SwordInventory, SellingASlotBelowEquippedOnesKeepsEveryClassOnItsWeapon) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1, Name::TwinSword1Lvl1, Name::GreatSword1Lvl1},
                   {0, 40, 45, 35, 33});
    Prefs::SetInt("EquippedSwordStorageIndex", 1);
    Prefs::SetInt("EquippedDualSwordStorageIndex", 3);
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 4);
    Prefs::SetInt("LastEquippedWeaponType", 1);  // the great sword in hand
    StartLevel();
    ASSERT_EQ(WeaponManager::currentEquippedStorageIndex, 4);

    swords->RemoveSword(2);
    EXPECT_EQ(Key("InventorySwordsCount"), 4);
    EXPECT_EQ(Key("InventorySwords_3"), int(Name::GreatSword1Lvl1));
    EXPECT_EQ(WeaponManager::EquippedKatanaStorageIndex, 1);
    EXPECT_EQ(WeaponManager::EquippedDualKatanaStorageIndex, 2);
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 3);
    EXPECT_EQ(Key("EquippedGreatSwordStorageIndex"), 3);
    EXPECT_EQ(Key("EquippedDualSwordStorageIndex"), 2);
    // Index 1 is the number of the great sword class, the same number as stored in
    // LastEquippedWeaponType above.
    EXPECT_EQ(weapons->EquippedWeaponsIndexes[1], Name::GreatSword1Lvl1);
    // The slot in hand moved with its weapon: the bar and the wear follow it.
    EXPECT_EQ(WeaponManager::currentEquippedStorageIndex, 3);
    // Full durability of this great sword is 50 and a full bar has a fill of 0.2, so 33 points
    // show as 0.132.
    EXPECT_FLOAT_EQ(hud->DurabilityBar->fillAmount(), 33.f / 50.f * 0.2f);
    // Ten hits take one point from slot 3, 33 to 32. Slot 2, now the twin swords, must keep its
    // 35.
    Hits(10);
    EXPECT_EQ(Durability(3), 32);
    EXPECT_EQ(Durability(2), 35);
}

TEST_F(SwordInventory, UpgradeAndRepairGiveTheFullDurabilityOfTheWeapon) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword2Lvl1, Name::GreatSword3Lvl3}, {0, 40, 30, 20});
    BuildLevel();
    // An upgrade puts the next level's name in the same slot and gives that level's full
    // durability, 58, whatever was left before. The 30 points are neither kept nor added.
    SwordStorageSystem::UpgradeSword(2);
    EXPECT_EQ(swords->InventorySwords[2], Name::Sword2Lvl2);
    EXPECT_EQ(Durability(2), 58);
    EXPECT_EQ(Key("InventorySwords_2"), int(Name::Sword2Lvl2));
    EXPECT_EQ(Key("WeaponsDurability_2"), 58);
    SwordStorageSystem::MaximizeDurabilityOfWeapon(3);
    EXPECT_EQ(Durability(3), 100);
    EXPECT_EQ(Key("WeaponsDurability_3"), 100);
}

// The slots here are 0 to 2, so 3 and -1 are the nearest numbers outside. Since a refusal changes
// nothing, the cases can share one level and be compared with the same lists each time.
TEST_F(SwordInventory, OperationsRefuseSlotsTheyCannotChange) {
    StoreInventory({Name::None, Name::DefaultSword, Name::Sword2Lvl3}, {0, 20, 30});
    BuildLevel();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The upgrades and
        // repairs are static calls and ignore the argument; only the sales need it.
        void (*call)(SwordStorageSystem&);
    };
    const Case cases[] = {
        {"upgrade of the last level", [](SwordStorageSystem&) { SwordStorageSystem::UpgradeSword(2); }},
        {"upgrade of the starting sword", [](SwordStorageSystem&) { SwordStorageSystem::UpgradeSword(1); }},
        {"upgrade of the empty slot", [](SwordStorageSystem&) { SwordStorageSystem::UpgradeSword(0); }},
        {"upgrade past the end", [](SwordStorageSystem&) { SwordStorageSystem::UpgradeSword(3); }},
        {"repair of the empty slot", [](SwordStorageSystem&) { SwordStorageSystem::MaximizeDurabilityOfWeapon(0); }},
        {"repair past the end", [](SwordStorageSystem&) { SwordStorageSystem::MaximizeDurabilityOfWeapon(-1); }},
        {"sale of the empty slot", [](SwordStorageSystem& s) { s.RemoveSword(0); }},
        {"sale past the end", [](SwordStorageSystem& s) { s.RemoveSword(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        c.call(*swords);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refuses"));
        EXPECT_EQ(swords->InventorySwords, (std::vector<Name>{Name::None, Name::DefaultSword, Name::Sword2Lvl3}));
        EXPECT_EQ(swords->WeaponsDurability, (std::vector<int>{0, 20, 30}));
        EXPECT_EQ(Key("InventorySwordsCount"), 3);
        EXPECT_EQ(Key("InventorySwords_2"), int(Name::Sword2Lvl3));
        EXPECT_EQ(Key("WeaponsDurability_0", -1), 0);
    }
}

// The sword count decides how many slots are read. The durability count of 2 only causes the
// warning: slot 2 still gets its 43, although it lies beyond that count. Slot 3 has neither key,
// so it reads as no weapon with durability 0.
TEST_F(SwordInventory, LoadingReadsAsManyDurabilitiesAsSlotsAndMissingKeysAsZero) {
    TutorialShown();
    Prefs::SetInt("InventorySwordsCount", 4);
    Prefs::SetInt("InventorySwords_0", 0);
    Prefs::SetInt("InventorySwords_1", 1);
    Prefs::SetInt("InventorySwords_2", int(Name::TwinSword2Lvl1));
    Prefs::SetInt("WeaponsDurabilityCount", 2);
    Prefs::SetInt("WeaponsDurability_1", 25);
    Prefs::SetInt("WeaponsDurability_2", 43);
    engine::LogCapture log;
    BuildLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"WeaponsDurabilityCount\" 2 differs"));
    EXPECT_EQ(swords->InventorySwords,
              (std::vector<Name>{Name::None, Name::DefaultSword, Name::TwinSword2Lvl1, Name::None}));
    EXPECT_EQ(swords->WeaponsDurability, (std::vector<int>{0, 25, 43, 0}));
    // Nothing is rewritten by the load.
    EXPECT_EQ(Key("WeaponsDurabilityCount"), 2);
}

// Three values are bad: a text where a weapon number belongs, the number 40 that matches no
// weapon, and a text as durability. Each falls back to 0 with a warning. The text is not looked up
// as a name, even though it spells one.
TEST_F(SwordInventory, BadStoredValuesReadAsTheDefaultAndStayInTheSave) {
    TutorialShown();
    Prefs::SetInt("InventorySwordsCount", 3);
    Prefs::SetInt("InventorySwords_0", 0);
    Prefs::SetString("InventorySwords_1", "DefaultSword");
    Prefs::SetInt("InventorySwords_2", 40);
    Prefs::SetInt("WeaponsDurabilityCount", 3);
    Prefs::SetInt("WeaponsDurability_1", 30);
    Prefs::SetString("WeaponsDurability_2", "full");
    engine::LogCapture log;
    BuildLevel();
    EXPECT_EQ(swords->InventorySwords, (std::vector<Name>{Name::None, Name::None, Name::None}));
    EXPECT_EQ(swords->WeaponsDurability, (std::vector<int>{0, 30, 0}));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);
    // A load that corrected the settings would destroy what the player had stored, so the texts
    // must still be there.
    EXPECT_EQ(Prefs::GetString("InventorySwords_1"), "DefaultSword");
    EXPECT_EQ(Prefs::GetString("WeaponsDurability_2"), "full");
}

TEST_F(SwordInventory, AddSwordByNameAppendsAtFullDurabilityAndRefusesOtherTexts) {
    StartLevel();
    // The message reaches the method by its name, with the weapon given as text. A fresh game
    // fills slots 0 and 1, so the new sword gets slot 2 and its full 50 points.
    player->SendMessage("AddSword", std::string("GreatSword1Lvl1"));
    EXPECT_EQ(swords->InventorySwords.back(), Name::GreatSword1Lvl1);
    EXPECT_EQ(Key("InventorySwordsCount"), 3);
    EXPECT_EQ(Key("WeaponsDurability_2"), 50);
    // A new sword is not equipped.
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 0);

    engine::LogCapture log;
    player->SendMessage("AddSword", std::string("Excalibur"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Excalibur\" is not a weapon name"));
    // The refused text must not append an empty slot either, so the count stays at 3.
    EXPECT_EQ(Key("InventorySwordsCount"), 3);
}

// The inventory falls back to the two slots of a fresh game and the count is written anew as 2.
// Unlike in a new game, the key of slot 2 stays, though the new count no longer reaches it.
TEST_F(SwordInventory, ACountBelowZeroReadsAsNoInventoryAndLeavesTheOtherKeys) {
    TutorialShown();
    Prefs::SetInt("InventorySwordsCount", -2);
    Prefs::SetInt("InventorySwords_2", int(Name::Sword1Lvl1));
    engine::LogCapture log;
    BuildLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"InventorySwordsCount\" -2"));
    EXPECT_EQ(swords->InventorySwords, (std::vector<Name>{Name::None, Name::DefaultSword}));
    EXPECT_EQ(Key("InventorySwordsCount"), 2);
    EXPECT_EQ(Key("InventorySwords_2"), int(Name::Sword1Lvl1));
}
