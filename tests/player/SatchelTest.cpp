/*
 * Checks how consumable counts split between a carried quantity and a storage, and how equipping
 * fills the player's slots. Both counts live in Prefs under keys built from the kind's name, so
 * the tests write keys, call the static satchel or shrine functions and read the keys back. The
 * equipping test works through components instead: they read the slot keys when they are added,
 * and later calls change the slots and the current slot. Keys therefore have to be set before the
 * component exists.
 */
#include <gtest/gtest.h>

#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/Satchel.h"
#include "tests/app/GameFixture.h"

namespace {

using engine::Prefs;

class SatchelTest : public game_testing::GameTest {
protected:
    // After the first level's course, whose start empties the slots of a fresh game.
    SatchelTest() {
        // The expected counts in the tables below are worked out for this capacity of 5.
        Prefs::SetInt("SatchelCapacity", 5);
        Prefs::SetInt("TutorialShowed", 1);
    }
};

// Both table tests share this row; the refill test leaves added at 0, as nothing new comes in.
struct AddCase {
    int carried, stored, added;
    int carriedAfter, storedAfter;
};

TEST_F(SatchelTest, UnitsFillTheSatchelAndTheRestGoesToStorage) {
    // With 4 carried and 3 added, one unit fills the satchel to 5 and two go to storage. With 7
    // carried there is no room, so both added units join the stored one, and the 7 are not cut
    // down to 5.
    const AddCase cases[] = {
        {4, 0, 3, 5, 2}, {5, 0, 10, 5, 10}, {0, 3, 2, 2, 3}, {0, 0, 0, 0, 0}, {7, 1, 2, 7, 3},  // above a lowered capacity
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(engine::Str(c.carried, " carried + ", c.added));
        Prefs::SetInt("SmokeBombQuantity", c.carried);
        Prefs::SetInt("SmokeBombStorage", c.stored);
        satchel::Add("SmokeBomb", c.added);
        EXPECT_EQ(Key("SmokeBombQuantity"), c.carriedAfter);
        EXPECT_EQ(Key("SmokeBombStorage"), c.storedAfter);
    }
}

TEST_F(SatchelTest, ARestMovesWhatFitsBackFromStorage) {
    // With 2 carried, three of the 10 stored units fit and 7 stay behind. A satchel already at or
    // above 5 takes nothing, and 6 carried units do not flow back into storage.
    const AddCase cases[] = {{2, 10, 0, 5, 7}, {2, 1, 0, 3, 0}, {5, 4, 0, 5, 4}, {6, 4, 0, 6, 4}};
    for (const AddCase& c : cases) {
        SCOPED_TRACE(engine::Str(c.carried, " carried, ", c.stored, " stored"));
        Prefs::SetInt("LifeElixirQuantity", c.carried);
        Prefs::SetInt("LifeElixirStorage", c.stored);
        satchel::Refill("LifeElixir");
        EXPECT_EQ(Key("LifeElixirQuantity"), c.carriedAfter);
        EXPECT_EQ(Key("LifeElixirStorage"), c.storedAfter);
    }
}

// Each family refills every kind but the gun, whose Quantity key is its owned flag.
TEST_F(SatchelTest, EachFamilyRefillsItsKindsButTheGun) {
    for (const char* kind : {"WaterElixir", "BeastBullet", "ExpandingShuriken", "FlyingBomb", "Gun"}) {
        // One carried and two stored stay below the capacity, so a refilled kind ends at 3 while
        // the gun still reads 1 and 2.
        Prefs::SetInt(satchel::QuantityKey(kind), 1);
        Prefs::SetInt(satchel::StorageKey(kind), 2);
    }
    Elixirs::RestoreElixirQuantityFromStorageForMainMenuShrine();
    Bullets::RestoreBulletsQuantityFromStorageForMainMenuShrine();
    Abilities::RestoreAbilitiesQuantityFromStorageForMainMenuShrine();
    for (const char* kind : {"WaterElixir", "BeastBullet", "ExpandingShuriken", "FlyingBomb"}) EXPECT_EQ(Key(satchel::QuantityKey(kind)), 3) << kind;
    EXPECT_EQ(Key("GunQuantity"), 1);
    EXPECT_EQ(Key("GunStorage"), 2);
}

// Equipping fills a slot and its key; the current slot moves to a filled one and is stored.
TEST_F(SatchelTest, EquippingFillsASlotAndMovesTheCurrentSlotToAFilledOne) {
    Prefs::SetInt("ElixirAIndex", 0);
    Prefs::SetInt("ElixirBIndex", int(Elixirs::AllElixir::KiElixir));
    Prefs::SetInt("LastEquippedElixir", 0);
    auto* elixirs = Object("Player").AddComponent<Elixirs>();
    EXPECT_EQ(elixirs->LastEquippedElixirSlotIndex, 1) << "slot A is empty";
    EXPECT_EQ(Key("LastEquippedElixir"), 1);
    EXPECT_EQ(elixirs->currentElixir, Elixirs::AllElixir::KiElixir);
    // Slot 1 is the current one, so emptying it leaves no filled slot. The next equip, into slot
    // 0, then has to move the current slot from 1 to 0.
    elixirs->EquipElixir(Elixirs::AllElixir::None, 1);
    EXPECT_EQ(Elixirs::EquippedElixirs[1], Elixirs::AllElixir::None);
    elixirs->EquipElixir(Elixirs::AllElixir::ManaElixir, 0);
    EXPECT_EQ(Key("ElixirAIndex"), int(Elixirs::AllElixir::ManaElixir));
    EXPECT_EQ(elixirs->LastEquippedElixirSlotIndex, 0);
    EXPECT_EQ(elixirs->currentElixir, Elixirs::AllElixir::ManaElixir);
    elixirs->EquipElixir(Elixirs::AllElixir::LifeElixir, 2);  // no such slot
    EXPECT_EQ(Elixirs::EquippedElixirs[0], Elixirs::AllElixir::ManaElixir);

    // A stored slot that names no kind is empty, with a warning; nothing is rewritten.
    Prefs::SetInt("AbilityAIndex", 42);
    // The capture starts before the component is added, because the bad key is read and reported
    // at that moment.
    engine::LogCapture log;
    auto* abilities = Object("Other").AddComponent<Abilities>();
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[0], Abilities::AllSpecialAttacks::None);
    EXPECT_TRUE(log.Contains("AbilityAIndex"));
    EXPECT_EQ(Key("AbilityAIndex"), 42);
    abilities->EquipSpecialAttack(Abilities::AllSpecialAttacks::Gun, 1);
    EXPECT_EQ(abilities->currentSlotIndex, 1);
    EXPECT_EQ(abilities->currentAbility, Abilities::AllSpecialAttacks::Gun);
}

}  // namespace
