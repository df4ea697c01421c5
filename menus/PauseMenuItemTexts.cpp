/*
 * Builds the texts that the pause menu shows for items. Counts are put together from stored values
 * whose keys start with the item's name, while names, descriptions and figures are chosen by
 * switches over the item enums. The functions keep no state of their own, so each call reflects
 * the values stored at that moment. An enum value without a case gives an empty result instead of
 * an error, which leaves the caller's text blank.
 */
#include "menus/PauseMenuItemTexts.h"

#include <array>

#include "app/StoredValues.h"
#include "platform/localization/Localization.h"
#include "player/SwordSpecialAttacks.h"

namespace item_texts {

namespace {

constexpr std::string_view kOwner = "PauseMenu";
constexpr std::string_view kSatchelCapacity = "SatchelCapacity";

// The key is the item name and the field joined without a separator, so an item "X" is counted
// under "XQuantity" and "XStorage". A name spelled differently from the one used when storing
// would read another key.
int Stored(std::string_view item, std::string_view field) {
    return stored_values::Int(kOwner, engine::Str(item, field), 0);
}

}  // namespace

// Adds what is carried to what is in storage: 3 and 12 give "Total: 15".
std::string Total(std::string_view item) {
    return engine::Str("Total: ", Stored(item, "Quantity") + Stored(item, "Storage"));
}

// Shows carried over capacity, then storage: 3 carried, capacity 10 and 12 stored give "3/10(12)"
// with the separator "(". The closing bracket is added here, so the separator has to bring the
// opening one. The capacity is one value shared by all items.
std::string Satchel(std::string_view item, std::string_view separator) {
    return engine::Str(Stored(item, "Quantity"), "/", stored_values::Int(kOwner, kSatchelCapacity, 0), separator,
                       Stored(item, "Storage"), ")");
}

std::string_view SwordAttackName(WeaponManager::WeaponType kind, int index) {
    // The range is tested before the casts below, so just indices from 0 to kChoiceCount - 1
    // become enum values. Outside it the name is empty.
    if (index < 0 || index >= SwordSpecialAttacks::kChoiceCount) return {};
    // Each kind has its own enum, so the same index names a different list's entry for each: the
    // kind must be the one the index was chosen for.
    switch (kind) {
        case WeaponManager::WeaponType::Sword:
            return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::SwordSpecialAttack(index));
        case WeaponManager::WeaponType::GreatSword:
            return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::GreatSwordSpecialAttack(index));
        case WeaponManager::WeaponType::TwinSwords:
            return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::DualSwordSpecialAttack(index));
        default: return {};
    }
}

// Gives the sprite name for an attack: the kind's name directly followed by the attack's name,
// with no space, so the sprites must be named that way.
std::string SwordAttackPicture(WeaponManager::WeaponType kind, int index) {
    // Index 0 is the empty choice and shares one picture across the kinds, so it is handled before
    // the kind's name is put in front. An index out of range does not get this picture: its attack
    // name is empty and the kind's name is left alone.
    if (index == 0) return "None";
    return engine::Str(WeaponManager::NameOf(kind), SwordAttackName(kind, index));
}

// Returns an owned string rather than a view, because some texts are fetched at run time and
// others are literals.
std::string ElixirDescription(Elixirs::AllElixir elixir) {
    using E = Elixirs::AllElixir;
    switch (elixir) {
        // The first three descriptions are looked up by phrase key, so their wording is kept in
        // the localization data and these strings must match its keys. The remaining ones are
        // fixed English here.
        case E::LifeElixir: return engine::Localization::GetPhrase("Elixirs/Description - Life");
        case E::KiElixir: return engine::Localization::GetPhrase("Elixirs/Description - Ki");
        case E::DivineElixir: return engine::Localization::GetPhrase("Elixirs/Description - Divine");
        case E::ManaElixir: return "Ener Elixir completely restores player's mana.";
        case E::AnaesthesiaElixir:
            return "An anesthetic medicine.\nConsuming this elixir reduces flinching from enemy attacks.";
        case E::CursedPowerElixir:
            return "An elixir cursed with elder magic.\nIt is used to briefly sacrifice little of player's health while "
                   "gaining a large Attack Power boost.";
        case E::BlackPoisonElixir:
            return "Dying sometimes could be useful in certain situations.\nWhen used, it immediately kills player "
                   "depleting all of player's health. (Player gets to revive without any cost after death)";
        case E::InvisibleElixir:
            return "Consume this elixir to conceal player's presence, enhancing his Stealth capabilities and making it "
                   "impossible for Enemies to spot him.";
        case E::WaterElixir:
            return "A rare elixir infused with the power of Sacred Waters. Upon consuming, this elixir let hunters fight "
                   "with the Fiery Demons.";
        default: return {};
    }
}

// Each entry gives the description first, then optionally how the attack figure is shown and its
// value. Entries with a description alone take the other two from the struct's defaults.
SpecialAttackInfo SpecialAttack(Abilities::AllSpecialAttacks item) {
    using A = Abilities::AllSpecialAttacks;
    using P = SpecialAttackInfo::Power;
    switch (item) {
        case A::Gun:
            return {"Guns are weapons equipped in the left hand of player. They fire projectiles at the enemy, doing "
                    "damage and various other effects."};
        // Sum makes the panel add 30 to the stored attack power: with 120 stored it shows 150.
        case A::FlyingBomb:
            return {"A ninja weapon to be used strategically.\nA floating bomb which on contact explodes, gives damage "
                    "and knocks the enemy far away. Can also be used for singling out an enemy by knocking away other "
                    "one.",
                    P::Sum, 30};
        case A::FlyingBefriender:
            return {"A ninja weapon with illusive chemicals.\nFloats to an enemy and forces the victim to fight for the "
                    "player.\nThis technique may not work on high ministers."};
        case A::SmokeBomb:
            return {"A bomb which releases a dense cloud of smoke causing enemies to lose sight. Useful for running away "
                    "and hide from a group of enemies or startle enemies and charge for a heavy attack."};
        case A::ParalyticBomb:
            return {"A bomb which releases a paralytic gas on explosion. Allows player to quickly get behind an enemy to "
                    "perform a DeathStab kill."};
        // The shuriken figures come from the constants in Abilities, so a change there reaches the
        // panel as well. Pair shows that value and the stored power side by side instead of adding
        // them.
        case A::Shuriken:
            return {"A ninja weapon, also known as ninja stars.\nShuriken has the penetrating effect that damages health "
                    "and interrupts certain 'Uninterruptable' attacks. Other uses are defeating enemies on higher "
                    "planes or killing animals in one hit.",
                    P::Pair, Abilities::shurikenAttackPower};
        case A::LeapingShuriken:
            return {"An upgraded Shuriken often used for covering distance with enemy.\nLeaping Shuriken lets player "
                    "execute a forward dash following a sword slash after throwing shuriken.",
                    P::Pair, Abilities::LeapingShurikenAttackPower};
        case A::ExpandingShuriken:
            return {"An upgraded Shuriken used for attacking group of enemies.\nOn contact with enemy, this shuriken "
                    "pulls surrounding enemies and then expands itself to give continuous damage to the target and "
                    "surrounding enemies.",
                    P::Pair, Abilities::ExpandingShurikenAttackPower};
        default: return {};
    }
}

// The third value of each entry is a number because the panel adds it to the stored attack power;
// the two quoted figures are shown as they are, so they stay text.
BulletInfo Bullet(Bullets::AllBullets bullet) {
    using B = Bullets::AllBullets;
    switch (bullet) {
        // A bonus of 0 leaves the player's power as it is: with 100 stored this bullet shows 100,
        // and the silver and beast bullets show 150.
        case B::CommonBullet:
            return {"A common bullet in black eye fortress used for making distance from enemies.\nThough slow but its "
                    "impact startles enemies.",
                    "50", 0, "35"};
        case B::SilverBullet:
            return {"Silver bullet is used for staggering enemies. It's known for its quickness, allowing for speedier "
                    "responses.",
                    "100", 50, "100"};
        case B::BeastBullet:
            return {"Beast Bullet is from unknown origins.\nBeast Bullet blasts away enemies on point of impact.\nSlow but "
                    "berserk.",
                    "65", 50, "40"};
        // Bullets without an entry, None among them, get empty texts.
        default: return {};
    }
}

// The returned view points at string literals, which live as long as the program, so callers may
// keep it without copying.
std::string_view CostumeDescription(CharacterAndCostumes::AllCostumes costume) {
    using C = CharacterAndCostumes::AllCostumes;
    // There is no default label, so a compiler can warn when a costume is added to the enum
    // without a text here.
    switch (costume) {
        case C::Default: return "The default costume that player wears.";
        case C::WhiteLotus:
            return "The costume of the White Lotus clan. These people are known for thier savagery and violent acts, "
                   "they love battle and competition.";
        case C::Matsunaga:
            return "The costume of the Matsunaga clan. Across all of the region of Kurome, the Matsunaga clan is a "
                   "revered and masterful group of ninjas. Other clans know this clan for their warrior nature.";
        case C::Fujiwara:
            return "The costume of the Fujiwara clan. The Fujiwara clan prides themselves in self-sufficiency and their "
                   "noble cast.";
        case C::RisingDragon: return "The costume of the Rising Dragon clan. Not much is known of this clan.";
    }
    // Reached when an int cast to the enum matches none of the cases; the description is then
    // empty.
    return {};
}

}  // namespace item_texts
