/*
 * Holds the table that says, for each loot kind, what it grants, how a panel writes it and which
 * picture it uses. The small builder functions fill the constant rows by family; BuildTable copies
 * them once and adds the weapon values, which need a lookup at run time. Lookups go through Table,
 * so callers see the completed rows and not the constant ones. Info turns a kind into its row by
 * index, and the name, text and crate queries build on that, so a row in the wrong place would
 * silently give another kind's reward.
 */
#include "world/LootItems.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/WeaponManager.h"

namespace loot {

namespace {

using E = Elixirs::AllElixir;
using B = Bullets::AllBullets;
using S = Abilities::AllSpecialAttacks;

// The Hidden text makes the chest skip the panel, and the Nothing grant gives nothing, so the kind
// passes through a slot without effect.
constexpr LootItemInfo Nothing(std::string_view name) { return {name, {}, {}, Grant::Nothing, PanelText::Hidden, 0, {}}; }
constexpr LootItemInfo Elixir(std::string_view name, std::string_view text, E member) {
    // The value name doubles as the picture name here, so renaming an elixir kind also changes the
    // sprite that is looked up.
    return {name, text, name, Grant::Elixir, PanelText::Counted, int(member), {}};
}
constexpr LootItemInfo Bullet(std::string_view name, std::string_view text, B member) {
    return {name, text, name, Grant::Bullet, PanelText::Counted, int(member), {}};
}
constexpr LootItemInfo Special(std::string_view name, std::string_view text, S member) {
    return {name, text, name, Grant::SpecialAttack, PanelText::Counted, int(member), {}};
}
// The weapon a sword kind grants is found by name when the table is read (see SwordWeapon).
constexpr LootItemInfo Sword(std::string_view name, std::string_view text, std::string_view picture) {
    // The 0 holds the place of the weapon until BuildTable fills it. The picture is given
    // separately because the levels of one sword share it: GreatSword1Lvl1, Lvl2 and Lvl3 all use
    // "GreatSword1".
    return {name, text, picture, Grant::Sword, PanelText::Sword, 0, {}};
}
constexpr LootItemInfo Counter(std::string_view name, std::string_view text, std::string_view key) {
    // The key is kept apart from the name because it is the stored value that grows; the name
    // still serves as the picture.
    return {name, text, name, Grant::Counter, PanelText::Counted, 0, key};
}
// Name, picture and key can all differ here: the kind "RenrakuKey" shows the picture "Key" and
// sets the stored flag "RenrakuLock".
constexpr LootItemInfo Flag(std::string_view name, std::string_view text, std::string_view picture,
                            std::string_view key) {
    return {name, text, picture, Grant::Flag, PanelText::Fixed, 0, key};
}
constexpr LootItemInfo Crate(std::string_view name, std::string_view text) {
    // No key or member is needed, because the crate is added under the row's name.
    return {name, text, name, Grant::Crate, PanelText::Fixed, 0, {}};
}

// In declaration order: row i is the kind of value i.
constexpr std::array<LootItemInfo, kKindCount> kRows{{
    Nothing("None"),
    {"Chings", "Chings", "Chings", Grant::Chings, PanelText::AlwaysCounted, 0, {}},
    Sword("GreatSword1Lvl1", "Great Katana of White Lotus Clan (Level 1)", "GreatSword1"),
    Flag("Gun", "Gun", "Gun", "GunQuantity"),
    Bullet("SilverBullet", "Silver Bullet", B::SilverBullet),
    Special("Shuriken", "Shuriken", S::Shuriken),
    Counter("GreenMoti", "Green Moti", "GreenMoti"),
    Elixir("LifeElixir", "Life Elixir", E::LifeElixir),
    {"DivineChings", "Divine Ching", "DivineChings", Grant::DivineChings, PanelText::DivineChings, 0, {}},
    Special("SmokeBomb", "Smoke Bomb", S::SmokeBomb),
    // The unlock flag of the key gate "Renraku".
    Flag("RenrakuKey", "Renraku Key", "Key", "RenrakuLock"),
    Special("FlyingBefriender", "Flying Befriender", S::FlyingBefriender),
    Special("FlyingBomb", "Flying Bomb", S::FlyingBomb),
    Special("LeapingShuriken", "Leaping Shuriken", S::LeapingShuriken),
    Special("ParalyticBomb", "Paralytic Bomb", S::ParalyticBomb),
    Elixir("BlackPoisonElixir", "Black Poison Elixir", E::BlackPoisonElixir),
    Sword("DualKatanas2Lvl1", "Dual Katanas of Matsunaga Clan (Level 1)", "DualKatana2"),
    Bullet("CommonBullet", "Common Bullet", B::CommonBullet),
    Sword("Sword1Lvl1", "Katana of White Lotus Clan (Level 1)", "Sword1"),
    Counter("YellowMoti", "Yellow Moti", "YellowMoti"),
    Counter("BlueMoti", "Blue Moti", "BlueMoti"),
    Elixir("ManaElixir", "Mana Elixir", E::ManaElixir),
    Bullet("BeastBullet", "Beast Bullet", B::BeastBullet),
    // The faith-tree page opens on the tutorial's own flag; the panel is all the chest gives.
    {"FaithTree", "Faith Tree", "FaithTree", Grant::PanelOnly, PanelText::Fixed, 0, {}},
    Sword("GreatSword1Lvl2", "Great Katana of White Lotus Clan (Level 2)", "GreatSword1"),
    Sword("Sword2Lvl2", "Katana of Matsunaga Clan (Level 2)", "Sword2"),
    Elixir("AnaesthesiaElixir", "Anaesthesia Elixir", E::AnaesthesiaElixir),
    Elixir("DivineElixir", "Divine Elixir", E::DivineElixir),
    Elixir("KiElixir", "Ki Elixir", E::KiElixir),
    Sword("GreatSword3Lvl1", "Great Katana of Fujiwara Clan (Level 1)", "GreatSword3"),
    Elixir("CursedPowerElixir", "Cursed Power Elixir", E::CursedPowerElixir),
    Sword("DualKatanas2Lvl3", "Dual Katanas of Matsunaga Clan (Level 3)", "DualKatana2"),
    Sword("Sword1Lvl2", "Katana of White Lotus Clan (Level 2)", "Sword1"),
    Sword("Sword1Lvl3", "Katana of White Lotus Clan (Level 3)", "Sword1"),
    Sword("Sword2Lvl1", "Katana of Matsunaga Clan (Level 1)", "Sword2"),
    Sword("GreatSword1Lvl3", "Great Katana of White Lotus Clan (Level 3)", "GreatSword1"),
    Sword("GreatSword2Lvl1", "Great Katana of Matsunaga Clan (Level 1)", "GreatSword2"),
    Sword("DualKatanas1Lvl2", "Dual Katanas of White Lotus Clan (Level 2)", "DualKatana1"),
    Sword("DualKatanas1Lvl3", "Dual Katanas of White Lotus Clan (Level 3)", "DualKatana1"),
    Elixir("InvisibleElixir", "Invisible Elixir", E::InvisibleElixir),
    Crate("CommonRewardCrate", "Common Reward Crate"),
    Crate("SpecialRewardCrate", "Special Reward Crate"),
    Crate("PremiumRewardCrate", "Premium Reward Crate"),
    Sword("DualKatanas1Lvl1", "Dual Katanas of White Lotus Clan (Level 1)", "DualKatana1"),
    Counter("LifeStone", "Life Stone", "LifeStone"),
    // Costumes are owned under their bare costume names.
    Flag("Costume1", "Costume of White Lotus Clan", "Costume1", "WhiteLotus"),
    Flag("Costume4", "Costume of Rising Dragon", "Costume4", "RisingDragon"),
    Flag("ElixirSlot", "Extra Elixir Slot Unlocked", "ElixirSlot", "ElixirSlotUnlocked"),
    Sword("DualKatanas4Lvl3", "Dual Katanas of Rising Dragon (Level 3)", "DualKatana4"),
    Special("ExpandingShuriken", "Expanding Shuriken", S::ExpandingShuriken),
    Elixir("WaterElixir", "Water Elixir", E::WaterElixir),
    // Reward panels that give Urami do it through their own routine; a chest has no grant for it.
    Nothing("Urami"),
}};

// A sword kind keeps its name as a weapon name, except that "DualKatanas" kinds are the "TwinSword" weapons of
// the same clan digit and level.
int SwordWeapon(std::string_view kindName) {
    constexpr std::string_view kDual = "DualKatanas";
    std::string weapon(kindName);
    // Only the prefix is swapped and the rest is kept: "DualKatanas2Lvl1" leaves "2Lvl1" and
    // becomes "TwinSword2Lvl1", while "Sword1Lvl1" is looked up unchanged.
    if (kindName.starts_with(kDual)) weapon = engine::Str("TwinSword", kindName.substr(kDual.size()));
    auto value = WeaponManager::WeaponNameFromText(weapon);
    // A name the weapon list does not know reads as weapon value 0.
    return value ? int(*value) : 0;
}

// Works on a copy, since the constant rows cannot be changed. A new kind needs its row at the
// index of its value and a higher kKindCount: surplus rows do not compile, but absent ones at the
// end would be filled with empty names and no grant.
std::array<LootItemInfo, kKindCount> BuildTable() {
    std::array<LootItemInfo, kKindCount> rows = kRows;
    for (LootItemInfo& row : rows)
        if (row.grant == Grant::Sword) row.member = SwordWeapon(row.name);
    return rows;
}

const std::array<LootItemInfo, kKindCount>& Table() {
    // A function-local static is built at the first call and kept until the program ends, so the
    // weapon names are looked up once and the references Info hands out stay valid.
    static const std::array<LootItemInfo, kKindCount> table = BuildTable();
    return table;
}

}  // namespace

const LootItemInfo& Info(LootItems kind) {
    const int value = int(kind);
    // The bounds test covers ints cast to a kind, such as damaged or newer stored values: -1 and
    // 52 both read row 0, and 51 is the last with a row of its own.
    return Table()[value >= 0 && value < kKindCount ? std::size_t(value) : 0];
}

std::string_view Name(LootItems kind) { return Info(kind).name; }

std::optional<LootItems> FromInt(int value) {
    // Unlike Info, an unknown value is reported and not turned into None: 0 gives the kind None,
    // while 52 gives no kind at all.
    if (value < 0 || value >= kKindCount) return std::nullopt;
    return LootItems(value);
}

// A linear search by exact, case-sensitive spelling. "None" is a known name and gives the kind
// None, so a caller has to tell that apart from an empty result.
std::optional<LootItems> FromName(std::string_view name) {
    for (int i = 0; i < kKindCount; ++i)
        if (Table()[std::size_t(i)].name == name) return LootItems(i);
    return std::nullopt;
}

std::string PanelTextFor(LootItems kind, int quantity) {
    const LootItemInfo& row = Info(kind);
    // Kept as a lambda so the numbered text is built only in the branches that use it, for example
    // "Silver Bullet (5)".
    const auto counted = [&] { return engine::Str(row.panelText, " (", quantity, ")"); };
    switch (row.text) {
        case PanelText::Hidden: return {};
        // Counted and Sword differ at 0 and below: a Counted kind with quantity 0 shows its bare
        // text, a Sword kind shows "(0)".
        case PanelText::Counted: return quantity <= 1 ? std::string(row.panelText) : counted();
        case PanelText::Sword: return quantity == 1 ? std::string(row.panelText) : counted();
        case PanelText::AlwaysCounted: return counted();
        case PanelText::DivineChings:
            // The plural is written out here because the row holds the singular: 1 gives "Divine
            // Ching" and 3 gives "Divine Chings (3)".
            return quantity > 1 ? engine::Str("Divine Chings (", quantity, ")") : std::string(row.panelText);
        case PanelText::Fixed: return std::string(row.panelText);
    }
    return {};
}

bool IsCrate(LootItems kind) { return Info(kind).grant == Grant::Crate; }

// Range leaves out its upper bound, hence the added 1: a draw from 1 to 3 asks for Range(1, 4) and
// can give 1, 2 or 3. The equality test keeps a fixed quantity from advancing the shared random
// source.
int DrawQuantity(int min, int max) { return min == max ? min : engine::Random::Default().Range(min, max + 1); }

}  // namespace loot
