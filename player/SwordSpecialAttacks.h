#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/WeaponManager.h"

// The special attack of each weapon class and its HUD button. Its attacks come with combat; what exists here
// is what the weapon manager and the player's hub ask of it after an equip, a switch and a mana gain, and what
// the pause menu's grid reads and equips: the choices per class with their level and mana tables.
class SwordSpecialAttacks : public engine::Component {
    KIRUE_ENTRY_POINTS(SwordSpecialAttacks, engine::Component)
public:
    enum class SwordSpecialAttack { None = 0, ThrustAttack = 1, DragonWrath = 2, DimensionSlash = 3 };
    enum class GreatSwordSpecialAttack { None = 0, ThrustAttack = 1, DragonBreath = 2, FierySlices = 3 };
    enum class DualSwordSpecialAttack { None = 0, ThrustAttack = 1, DragonClaws = 2, PiercingDragon = 3 };
    static constexpr int kChoiceCount = 4;

    static constexpr std::string_view kSwordSpecialAttackIndex = "SwordSpecialAttackIndex";
    static constexpr std::string_view kGreatSwordSpecialAttackIndex = "GreatSwordSpecialAttackIndex";
    static constexpr std::string_view kTwinSwordsSpecialAttackIndex = "TwinSwordsSpecialAttackIndex";

    using Table = std::array<int, kChoiceCount>;
    // The player level from which the pause menu lets the player equip each choice.
    static constexpr Table SwordSpecialAttackLevelRequirement{0, 10, 18, 13};
    static constexpr Table GreatSwordSpecialAttackLevelRequirement{0, 11, 20, 14};
    static constexpr Table DualSwordSpecialAttackLevelRequirement{0, 12, 16, 14};
    // In mana blocks; no choice costs 100 blocks, which no mana bar holds.
    static constexpr Table SwordSpecialAttackManaCost{100, 1, 2, 2};
    static constexpr Table GreatSwordSpecialAttackManaCost{100, 1, 3, 2};
    static constexpr Table DualSwordSpecialAttackManaCost{100, 1, 3, 2};

    // The choice per class, for the process; reloaded from the store at every player's start.
    static inline SwordSpecialAttack swordSpecialAttack = SwordSpecialAttack::None;
    static inline GreatSwordSpecialAttack greatSwordSpecialAttack = GreatSwordSpecialAttack::None;
    static inline DualSwordSpecialAttack dualSwordSpecialAttack = DualSwordSpecialAttack::None;

    static std::string_view NameOf(SwordSpecialAttack choice);
    static std::string_view NameOf(GreatSwordSpecialAttack choice);
    static std::string_view NameOf(DualSwordSpecialAttack choice);

    // The choice of class weaponType from the matching argument (the other two are ignored): stored, applied and
    // shown, with the equip or unequip sound. Another class only re-applies and refreshes.
    void EquipAbility(WeaponManager::WeaponType weaponType, SwordSpecialAttack sword, DualSwordSpecialAttack dual,
                      GreatSwordSpecialAttack great);
    // Chooses the special attack of the class in hand.
    void SetSpecialAttack();
    // Step routine: shows the special-attack image of the class in hand.
    engine::Routine UpdateCurrentAbilityImage();
    // Step routine: a green glow on the ability bar that fades out.
    engine::Routine EnableAbilityBarGreenGlow();
};

KIRUE_ENTRIES(SwordSpecialAttacks, KIRUE_ENTRY(SwordSpecialAttacks, SetSpecialAttack))
