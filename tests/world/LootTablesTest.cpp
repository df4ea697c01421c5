#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/LootFixture.h"
#include "world/LootTables.h"

namespace {

using loot::LootItems;
using loot_testing::IntDraw;
using loot_testing::LootTest;
using L = LootItems;

enum class T { Chance, Rare, RareSword, Crate };

struct Row {
    T test;
    L item;
    int min = 1, max = 1;
    L other = L::None;  // RareSword: the sword of a shared draw of 0.5 or more
};
struct Fallback {
    int mergeMin, mergeMax, ownMin, ownMax;
};
struct Slot {
    std::vector<Row> rows;
    Fallback fallback;
};
struct Scene {
    const char* name;
    Slot slots[3];
};

// The scenes' tables as the designers wrote them; only the order of the rows matters to the draws.
const Scene kScenes[] = {
    {"BlackEyeFortress",
     {{{{T::Rare, L::SilverBullet, 1, 2}, {T::Chance, L::ManaElixir, 1, 2}, {T::Chance, L::CommonBullet, 1, 2},
        {T::Chance, L::GreenMoti}, {T::Crate, L::CommonRewardCrate}},
       {0, 0, 8, 14}},
      {{{T::Chance, L::ManaElixir, 1, 2}, {T::Chance, L::CommonBullet, 1, 2}, {T::Chance, L::GreenMoti}}, {8, 14, 8, 14}},
      {{{T::Chance, L::ManaElixir, 1, 2}, {T::Chance, L::BeastBullet}, {T::Chance, L::AnaesthesiaElixir}}, {8, 14, 8, 14}}}},
    {"CreekGarden",
     {{{{T::RareSword, L::DualKatanas1Lvl2, 1, 1, L::GreatSword1Lvl2}, {T::Chance, L::LifeElixir, 2, 2},
        {T::Chance, L::SmokeBomb}, {T::Chance, L::GreenMoti}, {T::Crate, L::CommonRewardCrate}},
       {0, 0, 10, 19}},
      {{{T::Chance, L::LifeElixir, 2, 2}, {T::Chance, L::CommonBullet}, {T::Chance, L::KiElixir},
        {T::Chance, L::DualKatanas1Lvl1}},
       {8, 14, 10, 19}},
      {{{T::Chance, L::ManaElixir, 1, 2}, {T::Chance, L::SmokeBomb}, {T::Chance, L::GreenMoti}}, {8, 14, 10, 19}}}},
    {"MangleWoods",
     {{{{T::Rare, L::BeastBullet}, {T::Chance, L::FlyingBomb}, {T::Chance, L::BlueMoti},
        {T::Chance, L::BlackPoisonElixir}, {T::Crate, L::CommonRewardCrate}},
       {0, 0, 10, 19}},
      {{{T::Chance, L::InvisibleElixir}, {T::Chance, L::LifeElixir, 1, 2}, {T::Chance, L::BlackPoisonElixir}},
       {8, 14, 10, 19}},
      {{{T::Chance, L::FlyingBomb, 1, 2}, {T::Chance, L::BlueMoti}, {T::Chance, L::BlackPoisonElixir, 1, 2}},
       {8, 14, 15, 29}}}},
    {"DesertedCastle",
     {{{{T::Rare, L::DivineElixir}, {T::Chance, L::FlyingBefriender}, {T::Chance, L::LifeElixir, 1, 2},
        {T::Crate, L::CommonRewardCrate}},
       {0, 0, 20, 34}},
      {{{T::Chance, L::ParalyticBomb}, {T::Chance, L::Shuriken, 1, 2}, {T::Chance, L::LifeElixir, 3, 3},
        {T::Chance, L::BeastBullet}},
       {10, 19, 20, 39}},
      {{{T::Chance, L::LeapingShuriken, 2, 2}, {T::Chance, L::BlueMoti}, {T::Chance, L::ManaElixir, 1, 2},
        {T::Chance, L::SpecialRewardCrate}},
       {10, 19, 20, 49}}}},
    {"MinistryTown",
     {{{{T::Rare, L::DivineElixir}, {T::Chance, L::FlyingBefriender}, {T::Chance, L::AnaesthesiaElixir, 1, 2},
        {T::Crate, L::CommonRewardCrate}},
       {0, 0, 30, 39}},
      {{{T::Chance, L::ParalyticBomb}, {T::Chance, L::Shuriken, 3, 6}, {T::Chance, L::LifeElixir, 3, 6},
        {T::Chance, L::BeastBullet, 3, 3}},
       {10, 19, 30, 49}},
      {{{T::Chance, L::LeapingShuriken, 3, 3}, {T::Chance, L::BlueMoti}, {T::Chance, L::ManaElixir, 1, 2},
        {T::Chance, L::SpecialRewardCrate}},
       {15, 29, 40, 59}}}},
    {"MinistryTownNight",
     {{{{T::Rare, L::DivineElixir}, {T::Chance, L::FlyingBomb, 3, 3}, {T::Chance, L::LifeElixir, 1, 2},
        {T::Crate, L::CommonRewardCrate}},
       {0, 0, 40, 69}},
      {{{T::Chance, L::ParalyticBomb}, {T::Chance, L::Shuriken, 5, 9}, {T::Chance, L::LifeElixir, 1, 2},
        {T::Chance, L::BeastBullet, 3, 3}},
       {20, 29, 40, 59}},
      {{{T::Chance, L::LeapingShuriken, 5, 5}, {T::Chance, L::BlueMoti}, {T::Chance, L::ManaElixir, 2, 4},
        {T::Chance, L::SpecialRewardCrate}},
       {20, 29, 40, 79}}}},
};

constexpr float kMiss = 0.999f;  // above every chance
constexpr float kHit = 0.0f;     // below every chance
const float kRareMiss = IntDraw(100, 1, 101);
const float kRareHit = IntDraw(1, 1, 101);
constexpr float kMost = 0.999f;  // a range's top

class LootTablesTest : public game_testing::GameTest {
protected:
    LootTablesTest() {
        engine::Prefs::SetInt("RareItemsLootChances", 5);
        engine::Prefs::SetInt("CommonTreasureChances", 10);
    }
    static engine::Random& Draws() { return engine::Random::Default(); }
    // The draws that miss a row.
    static void Miss(const Row& row, std::vector<float>& draws) {
        if (row.test == T::Rare) draws.push_back(kRareMiss);
        else if (row.test == T::RareSword) draws.push_back(kRareMiss);  // its shared value misses the next row too
        else draws.push_back(kMiss);
    }
    // The slot's earlier slots hold something that is not Chings, so its fallback keeps to itself.
    static loot_tables::Slots Before(std::size_t slot) {
        loot_tables::Slots slots;
        for (std::size_t i = 0; i < slot; ++i) slots.item[i] = L::GreenMoti, slots.quantity[i] = 1;
        return slots;
    }
};

// Each row of each scene's tables is taken when the draws before it miss and its own test hits; a range gives
// its top for a draw at its top. The last draws of every slot close with its Chings.
TEST_F(LootTablesTest, EveryRowOfEverySceneIsTakenByItsDraw) {
    for (const Scene& scene : kScenes) {
        for (std::size_t s = 0; s < 3; ++s) {
            const Slot& slot = scene.slots[s];
            for (std::size_t r = 0; r < slot.rows.size(); ++r) {
                const Row& row = slot.rows[r];
                SCOPED_TRACE(engine::Str(scene.name, " slot ", s + 1, " row ", r + 1));
                std::vector<float> draws;
                for (std::size_t earlier = 0; earlier < r; ++earlier) Miss(slot.rows[earlier], draws);
                if (row.test == T::Rare) draws.push_back(kRareHit);
                else if (row.test == T::RareSword) draws.insert(draws.end(), {kRareHit, 0.2f});
                else draws.push_back(kHit);
                // After a rare miss the shared value is the one compared with the next row.
                if (r > 0 && slot.rows[r - 1].test == T::RareSword) draws.back() = kHit;
                if (row.min != row.max) draws.push_back(kMost);
                Draws().Script(draws);
                loot_tables::Slots slots = Before(s);
                loot_tables::Fill(slots, int(s) + 1, scene.name, true);
                EXPECT_EQ(Draws().ScriptedLeft(), 0u);
                EXPECT_EQ(slots.item[s], row.item);
                EXPECT_EQ(slots.quantity[s], row.max);
            }
            SCOPED_TRACE(engine::Str(scene.name, " slot ", s + 1, " fallback"));
            std::vector<float> draws;
            for (const Row& row : slot.rows) Miss(row, draws);
            draws.push_back(kMost);
            Draws().Script(draws);
            loot_tables::Slots slots = Before(s);
            loot_tables::Fill(slots, int(s) + 1, scene.name, true);
            EXPECT_EQ(slots.item[s], L::Chings);
            EXPECT_EQ(slots.quantity[s], slot.fallback.ownMax);
            EXPECT_EQ(Draws().ScriptedLeft(), 0u);
        }
    }
}

// In "CreekGarden" a rare hit picks the sword by the value the next row would read: below 0.5 the twin swords.
TEST_F(LootTablesTest, TheCreekGardenSwordSharesItsDrawWithTheNextRow) {
    for (auto [shared, sword] : {std::pair{0.2f, L::DualKatanas1Lvl2}, std::pair{0.7f, L::GreatSword1Lvl2}}) {
        Draws().Script({kRareHit, shared});
        loot_tables::Slots slots;
        loot_tables::Fill(slots, 1, "CreekGarden", true);
        EXPECT_EQ(slots.item[0], sword);
        EXPECT_EQ(Draws().ScriptedLeft(), 0u);
    }
    // A rare miss with a shared value below 0.3 is the life elixir: one draw for both tests.
    Draws().Script({kRareMiss, 0.25f});
    loot_tables::Slots slots;
    loot_tables::Fill(slots, 1, "CreekGarden", true);
    EXPECT_EQ(slots.item[0], L::LifeElixir);
    EXPECT_EQ(Draws().ScriptedLeft(), 0u);
}

// The later slots' Chings grow an earlier Chings slot (the first that holds Chings) instead of their own.
TEST_F(LootTablesTest, FallbackChingsMergeIntoAnEarlierChingsSlot) {
    const std::vector<float> blackEyeSlot1Miss{kRareMiss, kMiss, kMiss, kMiss, kMiss, kMost};  // Chings 14
    const std::vector<float> slot2Miss{kMiss, kMiss, kMiss};
    const std::vector<float> slot3Miss{kMiss, kMiss, kMiss};
    {
        std::vector<float> draws = blackEyeSlot1Miss;
        draws.insert(draws.end(), slot2Miss.begin(), slot2Miss.end());
        draws.push_back(IntDraw(8, 8, 15));
        draws.insert(draws.end(), slot3Miss.begin(), slot3Miss.end());
        draws.push_back(IntDraw(10, 8, 15));
        Draws().Script(draws);
        loot_tables::Slots slots;
        loot_tables::Fill(slots, 3, "BlackEyeFortress", true);
        EXPECT_EQ(slots.item[0], L::Chings);
        EXPECT_EQ(slots.quantity[0], 14 + 8 + 10);
        EXPECT_EQ(slots.item[1], L::None);
        EXPECT_EQ(slots.item[2], L::None);
    }
    {
        // Slot 1 a moti, slot 2 Chings: slot 3's Chings join slot 2.
        loot_tables::Slots slots;
        slots.item[0] = L::GreenMoti;
        slots.quantity[0] = 1;
        std::vector<float> draws = slot2Miss;
        draws.push_back(IntDraw(9, 8, 15));
        draws.insert(draws.end(), slot3Miss.begin(), slot3Miss.end());
        draws.push_back(IntDraw(12, 8, 15));
        Draws().Script(draws);
        loot_tables::Fill(slots, 3, "BlackEyeFortress", true);
        EXPECT_EQ(slots.item[1], L::Chings);
        EXPECT_EQ(slots.quantity[1], 9 + 12);
        EXPECT_EQ(slots.item[2], L::None);
    }
}

// With no slot preset: a draw below the stored chance gives one slot, a second one two, else three. A preset
// chest gives up to its highest preset slot and draws nothing for the count.
TEST_F(LootTablesTest, TheCountFollowsTheChanceOrTheHighestPresetSlot) {
    const struct {
        std::vector<float> draws;
        int count;
    } unpreset[] = {{{0.05f}, 1}, {{0.5f, 0.05f}, 2}, {{0.5f, 0.5f}, 3}, {{0.1f, 0.1f}, 3}};
    for (const auto& c : unpreset) {
        Draws().Script(c.draws);
        EXPECT_EQ(loot_tables::Count({}), c.count);
        EXPECT_EQ(Draws().ScriptedLeft(), 0u);
    }
    engine::Prefs::SetInt("CommonTreasureChances", 20);
    Draws().Script({0.15f});
    EXPECT_EQ(loot_tables::Count({}), 1);

    loot_tables::Slots onlySecond;
    onlySecond.item[1] = L::Gun;
    Draws().Script({});
    EXPECT_EQ(loot_tables::Count(onlySecond), 2);
    loot_tables::Slots onlyThird;
    onlyThird.item[2] = L::Gun;
    EXPECT_EQ(loot_tables::Count(onlyThird), 3);
}

TEST_F(LootTablesTest, PresetSlotsAreKeptInEveryScene) {
    for (const char* scene : {"BlackEyeFortress", "CreekGarden", "MinistryTownNight", "LegacyDungeon"}) {
        SCOPED_TRACE(scene);
        loot_tables::Slots boss;
        boss.item = {L::KiElixir, L::SpecialRewardCrate, L::Sword1Lvl2};
        boss.quantity = {2, 1, 1};
        Draws().Script({});
        EXPECT_EQ(loot_tables::Decide(boss, scene, true), 3);
        EXPECT_EQ(boss.item, (std::array<L, 3>{L::KiElixir, L::SpecialRewardCrate, L::Sword1Lvl2}));
        EXPECT_EQ(boss.quantity, (std::array<int, 3>{2, 1, 1}));
    }
    // Only slot 2 preset: slot 1 is rolled, slot 2 kept, no third slot.
    loot_tables::Slots second;
    second.item[1] = L::Gun;
    second.quantity[1] = 1;
    Draws().Script({kRareHit, kMost});
    EXPECT_EQ(loot_tables::Decide(second, "BlackEyeFortress", true), 2);
    EXPECT_EQ(second.item[0], L::SilverBullet);
    EXPECT_EQ(second.item[1], L::Gun);
    EXPECT_EQ(second.item[2], L::None);
}

TEST_F(LootTablesTest, TheCrateRowGivesASpecialCrateAtExactlyFiveExtraCrates) {
    for (auto [extra, crate] : {std::pair{4, L::CommonRewardCrate}, std::pair{5, L::SpecialRewardCrate},
                                std::pair{6, L::CommonRewardCrate}}) {
        SCOPED_TRACE(extra);
        engine::Prefs::SetInt("ExtraRewardCratesListCount", extra);
        Draws().Script({kRareMiss, kMiss, kMiss, kMiss, kHit});
        loot_tables::Slots slots;
        loot_tables::Fill(slots, 1, "BlackEyeFortress", true);
        EXPECT_EQ(slots.item[0], crate);
        EXPECT_EQ(slots.quantity[0], 1);
    }
}

// The rare draw (1 to 100) must be below the stored chance: at 0 and 1 nothing is rare, at 5 four draws in 100.
TEST_F(LootTablesTest, TheRareRowNeedsADrawBelowTheStoredChance) {
    for (auto [chance, lowest, taken] : {std::tuple{0, 1, false}, std::tuple{1, 1, false}, std::tuple{5, 4, true},
                                         std::tuple{5, 5, false}}) {
        SCOPED_TRACE(engine::Str("chance ", chance, ", draw ", lowest));
        engine::Prefs::SetInt("RareItemsLootChances", chance);
        Draws().Script({IntDraw(lowest, 1, 101), kMiss, kMiss, kMiss, kMiss, kMost, kMost});
        loot_tables::Slots slots;
        loot_tables::Fill(slots, 1, "BlackEyeFortress", true);
        EXPECT_EQ(slots.item[0] == L::SilverBullet, taken);
    }
}

// Before the tutorial is over every empty slot is Chings 8 to 14: three slots make one slot of 24 to 42.
TEST_F(LootTablesTest, BeforeTheTutorialEveryEmptySlotIsChingsInTheFirstSlot) {
    for (auto [draw, total] : {std::pair{0.0f, 24}, std::pair{kMost, 42}}) {
        Draws().Script({0.5f, 0.5f, draw, draw, draw});  // three slots
        loot_tables::Slots slots;
        EXPECT_EQ(loot_tables::Decide(slots, "BlackEyeFortress", false), 3);
        EXPECT_EQ(slots.item, (std::array<L, 3>{L::Chings, L::None, L::None}));
        EXPECT_EQ(slots.quantity[0], total);
    }
}

// A chance stored as something else than a whole number reads as 0 with a warning, and stays as it was.
TEST_F(LootTablesTest, BadStoredChancesReadAsZeroWithAWarning) {
    engine::Prefs::SetString("CommonTreasureChances", "ten");
    engine::Prefs::SetFloat("RareItemsLootChances", 50.0f);
    engine::LogCapture log;
    Draws().Script({0.0f, 0.0f, kRareHit, kMiss, kMiss, kMiss, kMiss, kMost});
    loot_tables::Slots slots;
    EXPECT_EQ(loot_tables::Decide(slots, "BlackEyeFortress", true), 3) << "a chance of 0 gives three slots";
    EXPECT_NE(slots.item[0], L::SilverBullet) << "nothing is rare at 0";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CommonTreasureChances"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RareItemsLootChances"));
    EXPECT_EQ(engine::Prefs::GetString("CommonTreasureChances"), "ten");
}

// Scenes are matched by their exact names; a level without a table leaves the empty slots empty.
TEST_F(LootTablesTest, ScenesAreMatchedExactly) {
    EXPECT_TRUE(loot_tables::HasTable("MinistryTown"));
    EXPECT_TRUE(loot_tables::HasTable("MinistryTownNight"));
    EXPECT_FALSE(loot_tables::HasTable("blackeyefortress"));
    EXPECT_FALSE(loot_tables::HasTable("LegacyDungeon"));
    EXPECT_FALSE(loot_tables::HasTable("MainMenu"));
    Draws().Script({});
    loot_tables::Slots slots;
    loot_tables::Fill(slots, 3, "LegacyDungeon", true);
    EXPECT_EQ(slots.item, (std::array<L, 3>{L::None, L::None, L::None}));
}

// An unpreset chest in a level without a table opens with its okay button only.
TEST_F(LootTest, AChestWithNothingInALevelWithoutATableShowsOnlyOkay) {
    StartLevel("LegacyDungeon");
    LootSystem& chest = Chest();
    chest.GiveDirectly = true;
    Frames(1);
    EXPECT_GE(chest.ItemsToGiveQuantity, 1);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(chest.ItemPanel(slot)->activeSelf());
    EXPECT_TRUE(chest.OkayButton->gameObject().activeSelf());
}

}  // namespace
