#pragma once

#include <string>
#include <string_view>

#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/WeaponManager.h"

// The texts the pause menu writes about items: counts from the satchel keys, the names and pictures of sword
// special attacks, and the info panels' descriptions and figures.
namespace item_texts {

// Carried plus stored, as the overview's elixirs and the special-attack rows show it: "Total: 6".
std::string Total(std::string_view item);
// Carried "/" satchel capacity, the separator, stored and ")": "3/5 (2)" with " (", "3/5(2)" with "(".
std::string Satchel(std::string_view item, std::string_view separator);

// The value name of attack `index` of a weapon kind ("DragonBreath"); empty outside the kinds and 0 to 3.
std::string_view SwordAttackName(WeaponManager::WeaponType kind, int index);
// Its picture: the kind's value name and the attack's ("GreatSwordDragonBreath"), or "None" for index 0.
std::string SwordAttackPicture(WeaponManager::WeaponType kind, int index);

// The elixir's description: three are localized phrases, the others fixed texts; none for None.
std::string ElixirDescription(Elixirs::AllElixir elixir);

struct SpecialAttackInfo {
    std::string_view description;
    // The attack-power row: hidden, one number (the stored attack power plus a bonus), or the item's own damage
    // " + " the stored attack power.
    enum class Power { Hidden, Sum, Pair } power = Power::Hidden;
    int value = 0;
};
SpecialAttackInfo SpecialAttack(Abilities::AllSpecialAttacks item);

struct BulletInfo {
    std::string_view description;
    std::string_view accuracy;
    // Added to the stored attack power.
    int attackBonus = 0;
    std::string_view triggerSpeed;
};
BulletInfo Bullet(Bullets::AllBullets bullet);

std::string_view CostumeDescription(CharacterAndCostumes::AllCostumes costume);

}  // namespace item_texts
