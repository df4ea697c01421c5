/*
 * Checks what every loot kind is called, how its panel reads, and what a grant leaves in the
 * stored preferences. Two tests call the loot functions directly, driven by tables of expected
 * rows; two others open real chests and step the game frame by frame. All of them start a level
 * first, because grants need its player. Stored values build up over a test, so counts are mostly
 * read just before an action and compared as differences, not as fixed totals.
 */
#include <gtest/gtest.h>

#include "player/SwordStorageSystem.h"
#include "tests/world/LootFixture.h"
#include "world/LootGrant.h"
#include "world/LootItems.h"

namespace {

using loot::LootItems;
using loot_testing::LootTest;
using W = WeaponManager::AllWeaponNames;

// What granting two units stores.
enum class Effect { Adds, Sets, Sword, Crate, Nothing };

// One kind's expected behaviour when two units are shown and granted. The effect decides which of
// the last two fields are read: crates and kinds that store nothing leave both at their defaults,
// and sword rows use only the value.
struct KindRow {
    LootItems kind;
    const char* name;
    // Two is the quantity that tells counted kinds from single ones: Chings read "Chings (2)",
    // while the gun, the key, costumes and crates keep their bare text. An empty text means the
    // kind has nothing to show.
    const char* textForTwo;
    const char* picture;
    Effect effect;
    const char* key = "";  // Adds, Sets
    int value = 0;         // Adds: the rise; Sets: the value; Sword: the weapon
};

// Rows must stay in the enum's order, because the test compares each row's index with the numeric
// value of its kind. A new kind needs its row at the same position, not just anywhere in the list.
constexpr KindRow kKinds[] = {
    {LootItems::None, "None", "", "", Effect::Nothing},
    {LootItems::Chings, "Chings", "Chings (2)", "Chings", Effect::Adds, "Chings", 2},
    {LootItems::GreatSword1Lvl1, "GreatSword1Lvl1", "Great Katana of White Lotus Clan (Level 1) (2)", "GreatSword1",
     Effect::Sword, "", int(W::GreatSword1Lvl1)},
    {LootItems::Gun, "Gun", "Gun", "Gun", Effect::Sets, "GunQuantity", 1},
    {LootItems::SilverBullet, "SilverBullet", "Silver Bullet (2)", "SilverBullet", Effect::Adds, "SilverBulletQuantity", 2},
    {LootItems::Shuriken, "Shuriken", "Shuriken (2)", "Shuriken", Effect::Adds, "ShurikenQuantity", 2},
    {LootItems::GreenMoti, "GreenMoti", "Green Moti (2)", "GreenMoti", Effect::Adds, "GreenMoti", 2},
    {LootItems::LifeElixir, "LifeElixir", "Life Elixir (2)", "LifeElixir", Effect::Adds, "LifeElixirQuantity", 2},
    {LootItems::DivineChings, "DivineChings", "Divine Chings (2)", "DivineChings", Effect::Adds, "DivineChings", 2},
    {LootItems::SmokeBomb, "SmokeBomb", "Smoke Bomb (2)", "SmokeBomb", Effect::Adds, "SmokeBombQuantity", 2},
    {LootItems::RenrakuKey, "RenrakuKey", "Renraku Key", "Key", Effect::Sets, "RenrakuLock", 1},
    {LootItems::FlyingBefriender, "FlyingBefriender", "Flying Befriender (2)", "FlyingBefriender", Effect::Adds,
     "FlyingBefrienderQuantity", 2},
    {LootItems::FlyingBomb, "FlyingBomb", "Flying Bomb (2)", "FlyingBomb", Effect::Adds, "FlyingBombQuantity", 2},
    {LootItems::LeapingShuriken, "LeapingShuriken", "Leaping Shuriken (2)", "LeapingShuriken", Effect::Adds,
     "LeapingShurikenQuantity", 2},
    {LootItems::ParalyticBomb, "ParalyticBomb", "Paralytic Bomb (2)", "ParalyticBomb", Effect::Adds,
     "ParalyticBombQuantity", 2},
    {LootItems::BlackPoisonElixir, "BlackPoisonElixir", "Black Poison Elixir (2)", "BlackPoisonElixir", Effect::Adds,
     "BlackPoisonElixirQuantity", 2},
    {LootItems::DualKatanas2Lvl1, "DualKatanas2Lvl1", "Dual Katanas of Matsunaga Clan (Level 1) (2)", "DualKatana2",
     Effect::Sword, "", int(W::TwinSword2Lvl1)},
    {LootItems::CommonBullet, "CommonBullet", "Common Bullet (2)", "CommonBullet", Effect::Adds, "CommonBulletQuantity", 2},
    {LootItems::Sword1Lvl1, "Sword1Lvl1", "Katana of White Lotus Clan (Level 1) (2)", "Sword1", Effect::Sword, "",
     int(W::Sword1Lvl1)},
    {LootItems::YellowMoti, "YellowMoti", "Yellow Moti (2)", "YellowMoti", Effect::Adds, "YellowMoti", 2},
    {LootItems::BlueMoti, "BlueMoti", "Blue Moti (2)", "BlueMoti", Effect::Adds, "BlueMoti", 2},
    {LootItems::ManaElixir, "ManaElixir", "Mana Elixir (2)", "ManaElixir", Effect::Adds, "ManaElixirQuantity", 2},
    {LootItems::BeastBullet, "BeastBullet", "Beast Bullet (2)", "BeastBullet", Effect::Adds, "BeastBulletQuantity", 2},
    {LootItems::FaithTree, "FaithTree", "Faith Tree", "FaithTree", Effect::Nothing},
    {LootItems::GreatSword1Lvl2, "GreatSword1Lvl2", "Great Katana of White Lotus Clan (Level 2) (2)", "GreatSword1",
     Effect::Sword, "", int(W::GreatSword1Lvl2)},
    {LootItems::Sword2Lvl2, "Sword2Lvl2", "Katana of Matsunaga Clan (Level 2) (2)", "Sword2", Effect::Sword, "",
     int(W::Sword2Lvl2)},
    {LootItems::AnaesthesiaElixir, "AnaesthesiaElixir", "Anaesthesia Elixir (2)", "AnaesthesiaElixir", Effect::Adds,
     "AnaesthesiaElixirQuantity", 2},
    {LootItems::DivineElixir, "DivineElixir", "Divine Elixir (2)", "DivineElixir", Effect::Adds, "DivineElixirQuantity", 2},
    {LootItems::KiElixir, "KiElixir", "Ki Elixir (2)", "KiElixir", Effect::Adds, "KiElixirQuantity", 2},
    {LootItems::GreatSword3Lvl1, "GreatSword3Lvl1", "Great Katana of Fujiwara Clan (Level 1) (2)", "GreatSword3",
     Effect::Sword, "", int(W::GreatSword3Lvl1)},
    {LootItems::CursedPowerElixir, "CursedPowerElixir", "Cursed Power Elixir (2)", "CursedPowerElixir", Effect::Adds,
     "CursedPowerElixirQuantity", 2},
    {LootItems::DualKatanas2Lvl3, "DualKatanas2Lvl3", "Dual Katanas of Matsunaga Clan (Level 3) (2)", "DualKatana2",
     Effect::Sword, "", int(W::TwinSword2Lvl3)},
    {LootItems::Sword1Lvl2, "Sword1Lvl2", "Katana of White Lotus Clan (Level 2) (2)", "Sword1", Effect::Sword, "",
     int(W::Sword1Lvl2)},
    {LootItems::Sword1Lvl3, "Sword1Lvl3", "Katana of White Lotus Clan (Level 3) (2)", "Sword1", Effect::Sword, "",
     int(W::Sword1Lvl3)},
    {LootItems::Sword2Lvl1, "Sword2Lvl1", "Katana of Matsunaga Clan (Level 1) (2)", "Sword2", Effect::Sword, "",
     int(W::Sword2Lvl1)},
    {LootItems::GreatSword1Lvl3, "GreatSword1Lvl3", "Great Katana of White Lotus Clan (Level 3) (2)", "GreatSword1",
     Effect::Sword, "", int(W::GreatSword1Lvl3)},
    {LootItems::GreatSword2Lvl1, "GreatSword2Lvl1", "Great Katana of Matsunaga Clan (Level 1) (2)", "GreatSword2",
     Effect::Sword, "", int(W::GreatSword2Lvl1)},
    {LootItems::DualKatanas1Lvl2, "DualKatanas1Lvl2", "Dual Katanas of White Lotus Clan (Level 2) (2)", "DualKatana1",
     Effect::Sword, "", int(W::TwinSword1Lvl2)},
    {LootItems::DualKatanas1Lvl3, "DualKatanas1Lvl3", "Dual Katanas of White Lotus Clan (Level 3) (2)", "DualKatana1",
     Effect::Sword, "", int(W::TwinSword1Lvl3)},
    {LootItems::InvisibleElixir, "InvisibleElixir", "Invisible Elixir (2)", "InvisibleElixir", Effect::Adds,
     "InvisibleElixirQuantity", 2},
    {LootItems::CommonRewardCrate, "CommonRewardCrate", "Common Reward Crate", "CommonRewardCrate", Effect::Crate},
    {LootItems::SpecialRewardCrate, "SpecialRewardCrate", "Special Reward Crate", "SpecialRewardCrate", Effect::Crate},
    {LootItems::PremiumRewardCrate, "PremiumRewardCrate", "Premium Reward Crate", "PremiumRewardCrate", Effect::Crate},
    {LootItems::DualKatanas1Lvl1, "DualKatanas1Lvl1", "Dual Katanas of White Lotus Clan (Level 1) (2)", "DualKatana1",
     Effect::Sword, "", int(W::TwinSword1Lvl1)},
    {LootItems::LifeStone, "LifeStone", "Life Stone (2)", "LifeStone", Effect::Adds, "LifeStone", 2},
    {LootItems::Costume1, "Costume1", "Costume of White Lotus Clan", "Costume1", Effect::Sets, "WhiteLotus", 1},
    {LootItems::Costume4, "Costume4", "Costume of Rising Dragon", "Costume4", Effect::Sets, "RisingDragon", 1},
    {LootItems::ElixirSlot, "ElixirSlot", "Extra Elixir Slot Unlocked", "ElixirSlot", Effect::Sets, "ElixirSlotUnlocked",
     1},
    {LootItems::DualKatanas4Lvl3, "DualKatanas4Lvl3", "Dual Katanas of Rising Dragon (Level 3) (2)", "DualKatana4",
     Effect::Sword, "", int(W::TwinSword4Lvl3)},
    {LootItems::ExpandingShuriken, "ExpandingShuriken", "Expanding Shuriken (2)", "ExpandingShuriken", Effect::Adds,
     "ExpandingShurikenQuantity", 2},
    {LootItems::WaterElixir, "WaterElixir", "Water Elixir (2)", "WaterElixir", Effect::Adds, "WaterElixirQuantity", 2},
    {LootItems::Urami, "Urami", "", "", Effect::Nothing},
};
// Together with the index check in the test, this proves that each kind has exactly one row.
// Adding an enum value and raising the count without adding a row stops the build.
static_assert(std::size(kKinds) == loot::kKindCount);

// Every kind, in declaration order: its value name, its panel and picture, and what two units store.
TEST_F(LootTest, EveryKindHasItsNameTextPictureAndGrant) {
    // One level and one player serve all rows, so swords, crates and counters pile up from row to
    // row. That is why the expectations below start from values read inside the loop.
    StartLevel();
    // Written after the level has started, so that this capacity is the one in force for all the
    // grants, whatever the set-up stored.
    engine::Prefs::SetInt("SatchelCapacity", 10);
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const KindRow& row = kKinds[i];
        SCOPED_TRACE(row.name);
        // A row out of place ends the whole test here, since the table can then no longer be taken
        // as covering every kind.
        ASSERT_EQ(int(row.kind), int(i));
        EXPECT_EQ(loot::Name(row.kind), row.name);
        // Name and FromName must be inverses. Crates are stored by this name further down, so a
        // changed name would also change what the crate list holds.
        EXPECT_EQ(loot::FromName(row.name), row.kind);
        EXPECT_EQ(loot::PanelTextFor(row.kind, 2), row.textForTwo);
        EXPECT_EQ(loot::Info(row.kind).picture, row.picture);

        // A copy of the whole store, taken before the grant. Only the kinds that store nothing
        // compare against it, and for them a write to any key at all counts as a failure.
        const auto before = engine::Prefs::Entries();
        // Serves as the old count and also as the index of the first new sword, because swords are
        // stored from index 0 upward. With 3 swords held, the two new ones are at indexes 3 and 4
        // and the count becomes 5.
        const int swords = Key("InventorySwordsCount");
        // The first character tells whether the row has a key; an empty key is not looked up.
        const int stored = row.key[0] ? Key(row.key) : 0;
        loot::GrantToPlayer(row.kind, 2, *player);
        switch (row.effect) {
            // A rise over the earlier value: with 5 stored, a grant of two must leave 7.
            case Effect::Adds: EXPECT_EQ(Key(row.key), stored + row.value); break;
            // An absolute value: two guns still store 1, so a grant that added the quantity would
            // fail here.
            case Effect::Sets: EXPECT_EQ(Key(row.key), row.value); break;
            case Effect::Sword:
                // Asserted rather than expected, because the two keys read next are worked out
                // from the old count and mean nothing if the count did not rise by two.
                ASSERT_EQ(Key("InventorySwordsCount"), swords + 2);
                EXPECT_EQ(Key(SwordStorageSystem::InventorySwordKey(swords)), row.value);
                EXPECT_EQ(Key(SwordStorageSystem::InventorySwordKey(swords + 1)), row.value);
                break;
            // The newest crate is at the count minus one, so a list of 3 is read at
            // RewardCratesList_2. What is stored there is the kind's name as text, not its number.
            case Effect::Crate:
                // The three crate kinds fit the main list.
                EXPECT_EQ(engine::Prefs::GetString(engine::Str("RewardCratesList_", Key("RewardCratesListCount") - 1)),
                          row.name);
                break;
            case Effect::Nothing: EXPECT_EQ(engine::Prefs::Entries(), before); break;
        }
    }
}

// One quantity, used both for the panel text and for a real grant, with the number of swords that
// grant should add. Kinds other than swords expect 0, which also shows that they do not touch the
// sword inventory.
struct QuantityCase {
    LootItems kind;
    int quantity;
    const char* text;
    int swordsAdded;
};

// The panel's counted form and the sword count at the quantities that change them.
TEST_F(LootTest, QuantitiesPickTheBareOrTheCountedText) {
    StartLevel();
    // One and zero are the quantities where kinds differ. At one, swords and elixirs drop the
    // count, Chings keep it and Divine Chings turn singular. At zero a sword reads "(0)" and adds
    // nothing, while the life elixir stays bare.
    const QuantityCase cases[] = {
        {LootItems::Sword1Lvl1, 3, "Katana of White Lotus Clan (Level 1) (3)", 3},
        {LootItems::Sword1Lvl1, 1, "Katana of White Lotus Clan (Level 1)", 1},
        {LootItems::Sword1Lvl1, 0, "Katana of White Lotus Clan (Level 1) (0)", 0},
        {LootItems::Chings, 1, "Chings (1)", 0},
        {LootItems::DivineChings, 1, "Divine Ching", 0},
        {LootItems::LifeElixir, 1, "Life Elixir", 0},
        {LootItems::LifeElixir, 0, "Life Elixir", 0},
        {LootItems::Gun, 5, "Gun", 0},
        {LootItems::SpecialRewardCrate, 2, "Special Reward Crate", 0},
    };
    // The cases share one store, so the sword count is read afresh before each grant: the three
    // sword rows raise it by 3, then 1, then 0.
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(engine::Str(loot::Name(c.kind), " x", c.quantity));
        EXPECT_EQ(loot::PanelTextFor(c.kind, c.quantity), c.text);
        const int swords = Key("InventorySwordsCount");
        loot::GrantToPlayer(c.kind, c.quantity, *player);
        EXPECT_EQ(Key("InventorySwordsCount"), swords + c.swordsAdded);
    }
    // Flags and crates take one whatever the quantity: the gun is owned, not counted, and one crate is added.
    EXPECT_EQ(Key("GunQuantity"), 1);
    EXPECT_EQ(Key("GunStorage"), 0);
    // A fixed total, not a difference: it holds because the list starts empty and just one row
    // above grants a crate, asking for two. Another crate row would raise it.
    EXPECT_EQ(Key("RewardCratesListCount"), 1);
}

// A chest that holds nothing to show (None, Urami) shows no panel and changes nothing.
TEST_F(LootTest, NoneAndUramiShowNoPanelAndGrantNothing) {
    StartLevel();
    LootSystem& chest = Chest();
    // The quantities 5 and 40 are deliberately not zero, so that an unchanged store comes from the
    // kinds themselves and not from having nothing to give.
    Preset(chest, {LootItems::None, LootItems::Urami, LootItems::None}, {5, 40, 0});
    chest.GiveDirectly = true;
    // Read before the frame below, in which the chest opens and makes its grants.
    const int urami = Key("Urami");
    Frames(1);
    // The count is the position of the last slot that is not None. Urami is in the second slot, so
    // it is 2, although the first slot is empty and neither slot shows a panel.
    EXPECT_EQ(chest.ItemsToGiveQuantity, 2);
    EXPECT_FALSE(chest.ItemPanel(0)->activeSelf());
    EXPECT_FALSE(chest.ItemPanel(1)->activeSelf());
    // With both panels hidden, this button is the only way left for the player to close the chest.
    EXPECT_TRUE(chest.OkayButton->gameObject().activeSelf());
    EXPECT_EQ(Key("Urami"), urami);
}

// The crate toasts come 0.5 s (common) and 1 s (special, premium) after the opening.
TEST_F(LootTest, CrateToastsFollowTheOpeningByHalfASecondOrASecond) {
    StartLevel();
    for (auto [crate, delay] : {std::pair{LootItems::CommonRewardCrate, 0.5}, std::pair{LootItems::PremiumRewardCrate, 1.0}}) {
        SCOPED_TRACE(loot::Name(crate));
        // The second round expects zero toasts again although the first ended with one, so the
        // record has to be emptied here.
        notes.clear();
        LootSystem& chest = Chest();
        Preset(chest, {crate, LootItems::None, LootItems::None}, {1, 0, 0});
        chest.GiveDirectly = true;
        Frames(1);
        // Read after the frame that opens the chest, so the delays are measured from the opening
        // itself and not from the chest's creation.
        const double opened = engine->clocks().time;
        chest.OnOkayButtonClick();  // confirmed at once: the toast comes all the same
        // A confirmed chest is removed about a tenth of a second later, well before either delay
        // is over, so the toast must not depend on the chest still existing. The margin of 0.02 s
        // on each side pins the time: for the common crate, none at 0.48 s and one at 0.52 s.
        RunUntilTime(opened + delay - 0.02);
        EXPECT_EQ(Toasts(LootSystem::kCrateAddedToast), 0);
        RunUntilTime(opened + delay + 0.02);
        EXPECT_EQ(Toasts(LootSystem::kCrateAddedToast), 1);
        RunSeconds(4);  // the toast goes before the next case
    }
}

}  // namespace
