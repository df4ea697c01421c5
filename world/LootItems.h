#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The one item vocabulary of every reward: chests, the boss drop, the reward trees, breakables, the main menu's
// calendar, free and daily rewards and the crates' contents all name what they give as a kind and a quantity.
// Rewards are stored as the kind's int, and the value names are part of stored keys and picture names, so the
// order and the spellings below are fixed.
namespace loot {

enum class LootItems {
    None = 0,
    Chings = 1,
    GreatSword1Lvl1 = 2,
    Gun = 3,
    SilverBullet = 4,
    Shuriken = 5,
    GreenMoti = 6,
    LifeElixir = 7,
    DivineChings = 8,
    SmokeBomb = 9,
    RenrakuKey = 10,
    FlyingBefriender = 11,
    FlyingBomb = 12,
    LeapingShuriken = 13,
    ParalyticBomb = 14,
    BlackPoisonElixir = 15,
    DualKatanas2Lvl1 = 16,
    CommonBullet = 17,
    Sword1Lvl1 = 18,
    YellowMoti = 19,
    BlueMoti = 20,
    ManaElixir = 21,
    BeastBullet = 22,
    FaithTree = 23,
    GreatSword1Lvl2 = 24,
    Sword2Lvl2 = 25,
    AnaesthesiaElixir = 26,
    DivineElixir = 27,
    KiElixir = 28,
    GreatSword3Lvl1 = 29,
    CursedPowerElixir = 30,
    DualKatanas2Lvl3 = 31,
    Sword1Lvl2 = 32,
    Sword1Lvl3 = 33,
    Sword2Lvl1 = 34,
    GreatSword1Lvl3 = 35,
    GreatSword2Lvl1 = 36,
    DualKatanas1Lvl2 = 37,
    DualKatanas1Lvl3 = 38,
    InvisibleElixir = 39,
    CommonRewardCrate = 40,
    SpecialRewardCrate = 41,
    PremiumRewardCrate = 42,
    DualKatanas1Lvl1 = 43,
    LifeStone = 44,
    Costume1 = 45,
    Costume4 = 46,
    ElixirSlot = 47,
    DualKatanas4Lvl3 = 48,
    ExpandingShuriken = 49,
    WaterElixir = 50,
    Urami = 51,
};

inline constexpr int kKindCount = 52;

// What granting a kind does, by family.
enum class Grant {
    Nothing,        // None, Urami: no grant and no panel
    PanelOnly,      // FaithTree: a panel, nothing stored
    Chings,         // the wallet's Chings, n in one call
    DivineChings,   // the wallet's Divine Chings
    Sword,          // n swords of `member` (a WeaponManager::AllWeaponNames value) join the inventory
    Bullet,         // n units of `member` (a Bullets::AllBullets value) by the satchel rule
    SpecialAttack,  // n units of `member` (an Abilities::AllSpecialAttacks value)
    Elixir,         // n units of `member` (an Elixirs::AllElixir value)
    Counter,        // the stored int `key` grows by n
    Flag,           // the stored int `key` becomes 1, whatever n is
    Crate,          // one crate of the kind's name into the crate lists, whatever n is
};

// How the panel writes the kind with its quantity.
enum class PanelText {
    Hidden,        // no panel
    Counted,       // the bare text for n of 1 or less, else "text (n)"
    Sword,         // the bare text for n exactly 1, else "text (n)"
    AlwaysCounted, // "text (n)" for every n (Chings)
    DivineChings,  // "Divine Ching", or "Divine Chings (n)" above 1
    Fixed,         // the bare text whatever n is
};

struct LootItemInfo {
    std::string_view name;       // the value name
    std::string_view panelText;  // what the chest's panel shows
    std::string_view picture;    // the sprite the panel looks up by name; empty: none
    Grant grant = Grant::Nothing;
    PanelText text = PanelText::Hidden;
    int member = 0;            // the family's enumeration value (Sword, Bullet, SpecialAttack, Elixir)
    std::string_view key;      // the stored key (Counter, Flag)
};

// The row of a kind; an out-of-range kind reads as None's row.
const LootItemInfo& Info(LootItems kind);
std::string_view Name(LootItems kind);
// The kind a stored int names, if any.
std::optional<LootItems> FromInt(int value);
// The kind whose value name this is, if any.
std::optional<LootItems> FromName(std::string_view name);
// The panel's text for the kind with that quantity.
std::string PanelTextFor(LootItems kind, int quantity);

bool IsCrate(LootItems kind);

// A reward quantity written as an inclusive range, drawn from the engine's random source; a fixed quantity
// (min equal to max) draws nothing.
int DrawQuantity(int min, int max);

}  // namespace loot
