/*
 * Decides what an opening chest holds, from constant tables of chained rolls keyed by scene name.
 * Count settles how many slots are given, then Fill walks them in order and leaves the preset ones
 * alone. For an empty slot Roll takes the first row that hits, and FallBack turns to Chings when
 * no row does. Slots are filled front to back because a later fallback looks for Chings in the
 * earlier ones. The rare odds, the single-item odds and the extra crate count are read from the
 * store when a roll needs them.
 */
#include "world/LootTables.h"

#include <optional>
#include <span>

#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "platform/core/Random.h"
#include "player/SetPlayerStates.h"
#include "world/CrateLists.h"

namespace loot_tables {

namespace {

using loot::LootItems;
namespace scenes = scene_names;

constexpr std::string_view kOwner = "LootSystem";
// At this many extra crates a crate row gives a special crate.
constexpr int kExtraCratesForSpecial = 5;

enum class Test {
    Chance,      // a fresh uniform value below p
    Rare,        // an integer from 1 to 100 below the stored "RareItemsLootChances"
    RareShared,  // the rare test, then one uniform value: after a hit it picks `item` below p, else `other`
    Shared,      // the value of the RareShared row before it, below p
};

struct Row {
    Test test = Test::Chance;
    float p = 0;
    LootItems item = LootItems::None;
    int min = 1, max = 1;
    LootItems other = LootItems::None;  // RareShared only
    bool crate = false;                 // the crate row: common, or special at five extra crates
};

// The Chings that close a slot's rows: in slot 1 simply `own`; later, `merge` added to an earlier Chings slot
// when there is one, else `own` in this slot.
struct Fallback {
    int mergeMin = 0, mergeMax = 0;
    int ownMin = 0, ownMax = 0;
};

struct SlotTable {
    std::span<const Row> rows;
    Fallback fallback;
};

struct SceneTable {
    std::string_view scene;
    std::array<SlotTable, 3> slots;
};

constexpr Row Chance(float p, LootItems item, int min = 1, int max = 1) { return {Test::Chance, p, item, min, max}; }
constexpr Row Rare(LootItems item, int min = 1, int max = 1) { return {Test::Rare, 0, item, min, max}; }
constexpr Row Crate(float p) { return {Test::Chance, p, LootItems::CommonRewardCrate, 1, 1, LootItems::None, true}; }

using L = LootItems;

constexpr Row kBlackEye1[]{Rare(L::SilverBullet, 1, 2), Chance(0.2f, L::ManaElixir, 1, 2),
                           Chance(0.3f, L::CommonBullet, 1, 2), Chance(0.1f, L::GreenMoti), Crate(0.2f)};
// Rows are tried in order, so a later p applies to what the earlier rows left. Here ManaElixir
// comes up in 20% of rolls, CommonBullet in 0.8 x 0.3 = 24%, GreenMoti in 0.56 x 0.2 = 11.2%, and
// the remaining 44.8% fall back to Chings. Moving a row changes the odds of its neighbours.
constexpr Row kBlackEye2[]{Chance(0.2f, L::ManaElixir, 1, 2), Chance(0.3f, L::CommonBullet, 1, 2),
                           Chance(0.2f, L::GreenMoti)};
constexpr Row kBlackEye3[]{Chance(0.2f, L::ManaElixir, 1, 2), Chance(0.3f, L::BeastBullet),
                           Chance(0.2f, L::AnaesthesiaElixir)};

// One shared value serves the first two rows. After a rare hit, 0.25 gives DualKatanas1Lvl2 and
// 0.7 gives GreatSword1Lvl2. After a rare miss, the same 0.25 is below 0.3 and gives LifeElixir,
// while 0.7 moves on to the SmokeBomb row. The Shared row must therefore stay after the RareShared
// one.
constexpr Row kCreek1[]{{Test::RareShared, 0.5f, L::DualKatanas1Lvl2, 1, 1, L::GreatSword1Lvl2},
                        {Test::Shared, 0.3f, L::LifeElixir, 2, 2},
                        Chance(0.2f, L::SmokeBomb), Chance(0.1f, L::GreenMoti), Crate(0.2f)};
constexpr Row kCreek2[]{Chance(0.2f, L::LifeElixir, 2, 2), Chance(0.3f, L::CommonBullet), Chance(0.3f, L::KiElixir),
                        Chance(0.2f, L::DualKatanas1Lvl1)};
constexpr Row kCreek3[]{Chance(0.2f, L::ManaElixir, 1, 2), Chance(0.2f, L::SmokeBomb), Chance(0.1f, L::GreenMoti)};

constexpr Row kMangle1[]{Rare(L::BeastBullet), Chance(0.2f, L::FlyingBomb), Chance(0.1f, L::BlueMoti),
                         Chance(0.2f, L::BlackPoisonElixir), Crate(0.2f)};
constexpr Row kMangle2[]{Chance(0.2f, L::InvisibleElixir), Chance(0.2f, L::LifeElixir, 1, 2),
                         Chance(0.2f, L::BlackPoisonElixir)};
constexpr Row kMangle3[]{Chance(0.2f, L::FlyingBomb, 1, 2), Chance(0.2f, L::BlueMoti),
                         Chance(0.2f, L::BlackPoisonElixir, 1, 2)};

constexpr Row kDeserted1[]{Rare(L::DivineElixir), Chance(0.1f, L::FlyingBefriender), Chance(0.3f, L::LifeElixir, 1, 2),
                           Crate(0.2f)};
constexpr Row kDeserted2[]{Chance(0.1f, L::ParalyticBomb), Chance(0.2f, L::Shuriken, 1, 2),
                           Chance(0.2f, L::LifeElixir, 3, 3), Chance(0.2f, L::BeastBullet)};
constexpr Row kDeserted3[]{Chance(0.3f, L::LeapingShuriken, 2, 2), Chance(0.1f, L::BlueMoti),
                           Chance(0.3f, L::ManaElixir, 1, 2), Chance(0.1f, L::SpecialRewardCrate)};

constexpr Row kMinistry1[]{Rare(L::DivineElixir), Chance(0.2f, L::FlyingBefriender),
                           Chance(0.2f, L::AnaesthesiaElixir, 1, 2), Crate(0.5f)};
constexpr Row kMinistry2[]{Chance(0.2f, L::ParalyticBomb), Chance(0.2f, L::Shuriken, 3, 6),
                           Chance(0.3f, L::LifeElixir, 3, 6), Chance(0.1f, L::BeastBullet, 3, 3)};
constexpr Row kMinistry3[]{Chance(0.3f, L::LeapingShuriken, 3, 3), Chance(0.1f, L::BlueMoti),
                           Chance(0.3f, L::ManaElixir, 1, 2), Chance(0.1f, L::SpecialRewardCrate)};

constexpr Row kNight1[]{Rare(L::DivineElixir), Chance(0.2f, L::FlyingBomb, 3, 3), Chance(0.3f, L::LifeElixir, 1, 2),
                        Crate(0.5f)};
constexpr Row kNight2[]{Chance(0.3f, L::ParalyticBomb), Chance(0.2f, L::Shuriken, 5, 9),
                        Chance(0.4f, L::LifeElixir, 1, 2), Chance(0.2f, L::BeastBullet, 3, 3)};
constexpr Row kNight3[]{Chance(0.3f, L::LeapingShuriken, 5, 5), Chance(0.1f, L::BlueMoti),
                        Chance(0.3f, L::ManaElixir, 2, 4), Chance(0.1f, L::SpecialRewardCrate)};

// The four fallback numbers are mergeMin, mergeMax, ownMin and ownMax. The first pair is 0 for
// slot 1, which has no earlier slot to merge into.
const SceneTable kTables[]{
    {scenes::kBlackEyeFortress, {{{kBlackEye1, {0, 0, 8, 14}}, {kBlackEye2, {8, 14, 8, 14}}, {kBlackEye3, {8, 14, 8, 14}}}}},
    {scenes::kCreekGarden, {{{kCreek1, {0, 0, 10, 19}}, {kCreek2, {8, 14, 10, 19}}, {kCreek3, {8, 14, 10, 19}}}}},
    {scenes::kMangleWoods, {{{kMangle1, {0, 0, 10, 19}}, {kMangle2, {8, 14, 10, 19}}, {kMangle3, {8, 14, 15, 29}}}}},
    {scenes::kDesertedCastle,
     {{{kDeserted1, {0, 0, 20, 34}}, {kDeserted2, {10, 19, 20, 39}}, {kDeserted3, {10, 19, 20, 49}}}}},
    {scenes::kMinistryTown,
     {{{kMinistry1, {0, 0, 30, 39}}, {kMinistry2, {10, 19, 30, 49}}, {kMinistry3, {15, 29, 40, 59}}}}},
    {scenes::kMinistryTownNight,
     {{{kNight1, {0, 0, 40, 69}}, {kNight2, {20, 29, 40, 59}}, {kNight3, {20, 29, 40, 79}}}}},
};

// Before the tutorial is over every empty slot is Chings.
constexpr Fallback kTutorialFallback{8, 14, 8, 14};

const SceneTable* TableOf(std::string_view scene) {
    for (const SceneTable& table : kTables)
        if (table.scene == scene) return &table;
    return nullptr;
}

engine::Random& Draw() { return engine::Random::Default(); }

int Quantity(int min, int max) { return loot::DrawQuantity(min, max); }

// The comparison is strict: a stored chance of 5 hits on 1 to 4, which is 4%, and a chance of 0 or
// 1 cannot hit.
bool RareHit() {
    const int chance = stored_values::Int(kOwner, SetPlayerStates::kRareItemsLootChances, 0);
    return Draw().Range(1, 101) < chance;
}

LootItems CrateKind() {
    const int extra = stored_values::Int(kOwner, crate_lists::kExtraList.count, 0);
    return extra == kExtraCratesForSpecial ? LootItems::SpecialRewardCrate : LootItems::CommonRewardCrate;
}

// The first row of the slot that is taken, with its quantity; none when every row misses.
std::optional<std::pair<LootItems, int>> Roll(std::span<const Row> rows) {
    // Lives for one call, so a value drawn for one slot cannot reach another slot's Shared row.
    std::optional<float> shared;
    for (const Row& row : rows) {
        bool taken = false;
        LootItems item = row.item;
        switch (row.test) {
            case Test::Chance: taken = Draw().Value() < row.p; break;
            case Test::Rare: taken = RareHit(); break;
            case Test::RareShared: {
                const bool rare = RareHit();
                // Drawn on a rare miss too, since a Shared row further down reads it then.
                shared = Draw().Value();
                taken = rare;
                if (rare && !(*shared < row.p)) item = row.other;
                break;
            }
            case Test::Shared: taken = (shared ? *shared : Draw().Value()) < row.p; break;
        }
        if (!taken) continue;
        // The crate kind replaces the row's item only once the row is taken, so a miss does not
        // read the stored count.
        if (row.crate) item = CrateKind();
        return std::pair{item, Quantity(row.min, row.max)};
    }
    return std::nullopt;
}

// Adds to the first earlier Chings slot, preset or rolled, and then leaves this slot at None. In
// kBlackEyeFortress, with 30 preset Chings in slot 1, a miss in slot 2 draws between 8 and 14
// more; a draw of 10 makes slot 1 hold 40.
void FallBack(Slots& slots, std::size_t slot, const Fallback& fallback) {
    if (slot > 0) {
        for (std::size_t earlier = 0; earlier < slot; ++earlier) {
            if (slots.item[earlier] != LootItems::Chings) continue;
            slots.quantity[earlier] += Quantity(fallback.mergeMin, fallback.mergeMax);
            return;
        }
    }
    slots.item[slot] = LootItems::Chings;
    slots.quantity[slot] = Quantity(fallback.ownMin, fallback.ownMax);
}

}  // namespace

bool HasTable(std::string_view scene) { return TableOf(scene) != nullptr; }

// A gap below the highest preset slot still counts: with just the third slot preset the answer is
// 3, and the first two are left for Fill. With nothing preset, a stored 60 gives one slot in 60%
// of chests, two in 0.4 x 0.6 = 24% and three in the remaining 16%.
int Count(const Slots& slots) {
    for (int slot = 3; slot >= 1; --slot)
        if (slots.item[std::size_t(slot - 1)] != LootItems::None) return slot;
    const float single = float(stored_values::Int(kOwner, SetPlayerStates::kCommonTreasureChances, 0)) / 100;
    if (Draw().Value() < single) return 1;
    if (Draw().Value() < single) return 2;
    return 3;
}

// Returns count as it came in, so slots among the first count can still be None: after a merge
// into earlier Chings, or in a scene without a table.
int Fill(Slots& slots, int count, std::string_view scene, bool tutorialShowed) {
    const SceneTable* table = tutorialShowed ? TableOf(scene) : nullptr;
    for (std::size_t slot = 0; slot < std::size_t(count) && slot < 3; ++slot) {
        if (slots.item[slot] != LootItems::None) continue;
        if (!tutorialShowed) {
            // With three empty slots the first becomes Chings and the other two add their draws to
            // it, so the chest ends with one filled slot.
            FallBack(slots, slot, kTutorialFallback);
            continue;
        }
        if (!table) continue;  // a scene without a table leaves its empty slots empty
        const SlotTable& rows = table->slots[slot];
        if (auto rolled = Roll(rows.rows)) {
            slots.item[slot] = rolled->first;
            slots.quantity[slot] = rolled->second;
        } else {
            FallBack(slots, slot, rows.fallback);
        }
    }
    return count;
}

int Decide(Slots& slots, std::string_view scene, bool tutorialShowed) {
    return Fill(slots, Count(slots), scene, tutorialShowed);
}

}  // namespace loot_tables
