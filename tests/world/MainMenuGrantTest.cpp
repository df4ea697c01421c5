/*
 * Hands rewards straight to the four members of the main menu through GiveReward and reads back
 * what each grant left: stored keys, the sword inventory, the crate lists, toasts and log
 * warnings. The fixture prepares a save and opens the menu once per test, so grants within one
 * test add up on the same store unless a key is deleted in between. Toasts are checked in two
 * ways: Toasted also finds those still queued, while ToastTexts lists only those already shown and
 * needs time to run first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "player/SwordStorageSystem.h"
#include "tests/world/MenuRewardsFixture.h"
#include "world/CrateLists.h"
#include "world/MainMenuGrant.h"

namespace {

using menu_rewards_testing::MenuRewardsTest;
using menu_rewards_testing::Prefs;
using loot::LootItems;

class MainMenuGrant : public MenuRewardsTest {
protected:
    // Both keys are written before EnterMenu, so the menu starts on a save with the tutorial done
    // and no calendar day due.
    void SetUp() override {
        CalendarDone();
        Prefs::SetInt("TutorialDone", 1);
        EnterMenu();
    }
    int Swords() const { return int(SwordStorageSystem::instance->InventorySwords.size()); }
};

// Every family of the table, through the member that hands it: what lands in the store and the toast.
TEST_F(MainMenuGrant, EachKindLandsWhereItBelongsWithItsToast) {
    // Satchel kinds split at this capacity, and each kind has its own: 50 CommonBullet leave 5
    // carried and 45 in the storage key the row reads, and the later 10 BeastBullet still find 5
    // places. A row names just one of the two keys, so its stored value can be smaller than its
    // quantity.
    Prefs::SetInt("SatchelCapacity", 5);
    struct Case {
        const char* member;
        LootItems kind;
        int quantity;
        const char* key;  // nullptr: a sword, counted in the inventory
        // The value expected under the key after the grant, or the number of swords added when
        // there is no key.
        int stored;
        const char* toast;
    };
    const Case cases[] = {
        {"crates", LootItems::Chings, 150, "Chings", 150, "150 Chings Recieved"},
        {"attendance", LootItems::DivineChings, 10, "DivineChings", 10, "10 Divine Chings Recieved"},
        {"free", LootItems::Urami, 500, "Urami", 500, "500 Urami Recieved"},
        {"daily", LootItems::GreenMoti, 3, "GreenMoti", 3, "3 Green Moti Recieved"},
        {"crates", LootItems::BlueMoti, 1, "BlueMoti", 1, "1 Blue Moti Recieved"},
        {"attendance", LootItems::YellowMoti, 5, "YellowMoti", 5, "5 Yellow Moti Recieved"},
        {"attendance", LootItems::LifeStone, 10, "LifeStone", 10, "10 Life Stone Recieved"},
        {"crates", LootItems::SmokeBomb, 2, "SmokeBombQuantity", 2, "2 Smoke Bombs Recieved"},
        {"daily", LootItems::FlyingBomb, 2, "FlyingBombQuantity", 2, "2 Flying Bombs Recieved"},
        {"free", LootItems::CommonBullet, 50, "CommonBulletStorage", 45, "50 Common Bullets Recieved"},
        {"attendance", LootItems::BeastBullet, 10, "BeastBulletQuantity", 5, "10 Beast Bullets Recieved"},
        {"free", LootItems::SilverBullet, 3, "SilverBulletQuantity", 3, "3 Silver Bullets Recieved"},
        {"free", LootItems::KiElixir, 10, "KiElixirStorage", 5, "10 KiElixir Recieved"},
        {"crates", LootItems::CursedPowerElixir, 2, "CursedPowerElixirQuantity", 2, "2 CursedPowerElixir Recieved"},
        {"attendance", LootItems::Costume1, 1, "WhiteLotus", 1, "New Costume Unlocked"},
        {"attendance", LootItems::Costume4, 10, "RisingDragon", 1, "Rising Dragon Costume Unlocked"},
        {"attendance", LootItems::ElixirSlot, 1, "ElixirSlotUnlocked", 1, "Extra Elixir Slot Unlocked"},
        {"attendance", LootItems::Sword1Lvl2, 1, nullptr, 1, "Katanas of White Lotus (Level 2) Added"},
        {"attendance", LootItems::GreatSword1Lvl3, 1, nullptr, 1, "Great Katana of White Lotus (Level 3) Added"},
        // One sword whatever the quantity.
        {"attendance", LootItems::DualKatanas4Lvl3, 10, nullptr, 1, "Dual Katanas of Rising Dragon"},
    };
    const std::map<std::string, std::function<void(LootItems, int)>> members{
        {"crates", [&](LootItems k, int q) { crates->GiveReward(k, q); }},
        {"attendance", [&](LootItems k, int q) { attendance->GiveReward(k, q); }},
        {"free", [&](LootItems k, int q) { free->GiveReward(k, q); }},
        {"daily", [&](LootItems k, int q) { daily->GiveReward(k, q); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str(c.member, " ", loot::Name(c.kind), " x ", c.quantity));
        const int swordsBefore = Swords();
        // Clearing the key makes the result this grant alone. Swords pile up from row to row
        // instead, which is why they are compared with the count taken before.
        if (c.key) Prefs::DeleteKey(c.key);
        members.at(c.member)(c.kind, c.quantity);
        if (c.key) EXPECT_EQ(Key(c.key), c.stored);
        else EXPECT_EQ(Swords() - swordsBefore, c.stored);
        // No frame runs between the rows, so a toast may still be queued here; Toasted accepts
        // that.
        EXPECT_TRUE(Toasted(c.toast));
    }
    // Depends on the DualKatanas4Lvl3 row being the last one that adds a sword, and shows that
    // this kind is stored as TwinSword4Lvl3.
    EXPECT_EQ(SwordStorageSystem::instance->InventorySwords.back(), WeaponManager::AllWeaponNames::TwinSword4Lvl3);
}

// Carried units fill the satchel to its capacity and the rest go to storage; without a stored capacity all do.
TEST_F(MainMenuGrant, SatchelUnitsFillTheCapacityThenStorage) {
    Prefs::SetInt("SatchelCapacity", 5);
    Prefs::SetInt("ShurikenQuantity", 3);
    // With 3 carried and room for 5, the first 2 of the 15 fill the satchel and the other 13 go to
    // storage.
    attendance->GiveReward(LootItems::Shuriken, 15);
    EXPECT_EQ(Key("ShurikenQuantity"), 5);
    EXPECT_EQ(Key("ShurikenStorage"), 13);
    EXPECT_TRUE(Toasted("15 Shuriken Recieved"));

    // A missing capacity counts as no room at all: the carried key is not even created.
    Prefs::DeleteKey("SatchelCapacity");
    crates->GiveReward(LootItems::LifeElixir, 4);
    EXPECT_FALSE(Prefs::HasKey("LifeElixirQuantity"));
    EXPECT_EQ(Key("LifeElixirStorage"), 4);
}

// The free rewards name the crate after the crate manager's toast; the calendar's crate has that toast only.
TEST_F(MainMenuGrant, CratesGoToTheSlotsAndTheirToastsFollow) {
    free->GiveReward(LootItems::CommonRewardCrate, 1);
    // The two toasts are shown one after the other, so the run must be long enough for both to
    // leave the queue.
    RunSeconds(8);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Special Reward Crate Added", "Common Reward Crate Added"}));
    attendance->GiveReward(LootItems::SpecialRewardCrate, 1);
    RunSeconds(4);
    EXPECT_EQ(ToastTexts().size(), 3u);
    EXPECT_EQ(ToastTexts().back(), "Special Reward Crate Added");
    EXPECT_EQ(crates->RewardCratesList, (std::vector<std::string>{"CommonRewardCrate", "SpecialRewardCrate"}));
    EXPECT_EQ(Key("RewardCratesListCount"), 2);
}

// With three crates held a granted crate waits beside the slots instead of being lost, and still says so.
TEST_F(MainMenuGrant, ACrateWithThreeHeldGoesToTheExtraList) {
    for (int i = 0; i < 3; ++i) free->GiveReward(LootItems::CommonRewardCrate, 1);
    free->GiveReward(LootItems::PremiumRewardCrate, 1);
    EXPECT_EQ(Key("RewardCratesListCount"), 3);
    EXPECT_EQ(Key("ExtraRewardCratesListCount"), 1);
    EXPECT_EQ(Prefs::GetString("ExtraRewardCratesList_0"), "PremiumRewardCrate");
    // The waiting crate gets its end time at the moment of the grant, 30 minutes or 1800 seconds
    // ahead, under its index in the extra list.
    EXPECT_NEAR(StoredSecondsAhead("ExtraCrateEndTime0"), 30 * 60, 1e-3);
    EXPECT_TRUE(Toasted("Premium Reward Crate Added"));
}

// A member is never handed a kind outside its list; if it is, nothing is given.
TEST_F(MainMenuGrant, AKindOutsideTheMembersListGivesNothing) {
    engine::LogCapture log;
    // Both kinds are valid rewards that the attendance member hands out in the table above, so the
    // refusal comes from the member's own list.
    crates->GiveReward(LootItems::DivineChings, 5);
    daily->GiveReward(LootItems::Sword1Lvl2, 1);
    EXPECT_FALSE(Prefs::HasKey("DivineChings") && Key("DivineChings") != 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DivineChings is not among its rewards"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sword1Lvl2 is not among its rewards"));
    EXPECT_TRUE(ToastTexts().empty());
}

}  // namespace
