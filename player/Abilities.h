#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The eight special-attack items, the gun among them, carried in two slots. What exists so far is what loot and
// rewards need: the carried and stored counts (the satchel rule), the two slots and the current one, and the
// rest's refill. Using, switching, the HUD button, the introductions and the prices come with the carried items.
class Abilities : public engine::Component {
    KIRUE_ENTRY_POINTS(Abilities, engine::Component)
public:
    enum class AllSpecialAttacks {
        None = 0,
        Gun = 1,
        FlyingBomb = 2,
        FlyingBefriender = 3,
        SmokeBomb = 4,
        ParalyticBomb = 5,
        Shuriken = 6,
        LeapingShuriken = 7,
        ExpandingShuriken = 8,
    };
    static constexpr std::array<std::string_view, 9> kNames{
        "None",          "Gun",      "FlyingBomb",      "FlyingBefriender",  "SmokeBomb",
        "ParalyticBomb", "Shuriken", "LeapingShuriken", "ExpandingShuriken",
    };
    static constexpr std::string_view Name(AllSpecialAttacks kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kAbilityAIndex = "AbilityAIndex";
    static constexpr std::string_view kAbilityBIndex = "AbilityBIndex";
    static constexpr std::string_view kLastEquippedAbility = "LastEquippedAbility";

    // Slot A (0) and slot B (1); kept in step with the stored slot keys.
    static inline std::array<AllSpecialAttacks, 2> EquippedSpecialAttacks{AllSpecialAttacks::None,
                                                                          AllSpecialAttacks::None};

    // The base damage of the three shurikens.
    static inline int shurikenAttackPower = 20;
    static inline int LeapingShurikenAttackPower = 35;
    static inline int ExpandingShurikenAttackPower = 50;

    AllSpecialAttacks currentAbility = AllSpecialAttacks::None;
    // The gun model in the player's hand, shown while the shooting clip plays.
    engine::Ref<engine::GameObject> Gun;
    int currentSlotIndex = 0;

    // Adds the units by the satchel rule, then refreshes the current slot.
    void IncreaseSpecialAttack(AllSpecialAttacks specialAttack, int count);
    // Puts the item (None empties) into slot 0 or 1, moves the current slot to a filled one and plays the
    // equip sound (the unequip sound for None).
    void EquipSpecialAttack(AllSpecialAttacks specialAttack, int slot);
    void SetCurrentAbility();
    // The rest's refill of every item but the gun: storage back into the satchel, kind by kind.
    void RestoreAbilitiesQuantityFromStorage();
    static void RestoreAbilitiesQuantityFromStorageForMainMenuShrine();

    void Awake() override;
};

KIRUE_ENTRIES(Abilities, KIRUE_ENTRY(Abilities, SetCurrentAbility),
              KIRUE_ENTRY(Abilities, RestoreAbilitiesQuantityFromStorage))
