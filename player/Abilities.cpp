#include "player/Abilities.h"

#include "player/PlayerEvents.h"
#include "player/QuickSlots.h"
#include "player/Satchel.h"

namespace {

constexpr quick_slots::Keys<Abilities::AllSpecialAttacks> kSlotKeys{
    {Abilities::kAbilityAIndex, Abilities::kAbilityBIndex}, Abilities::kLastEquippedAbility,
    int(Abilities::kNames.size())};

}  // namespace

void Abilities::Awake() {
    EquippedSpecialAttacks = {AllSpecialAttacks::None, AllSpecialAttacks::None};
    quick_slots::Load("Abilities", kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    quick_slots::MoveToFilled(kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    SetCurrentAbility();
}

void Abilities::IncreaseSpecialAttack(AllSpecialAttacks specialAttack, int count) {
    if (specialAttack == AllSpecialAttacks::None) return;
    satchel::Add(Name(specialAttack), count);
    SetCurrentAbility();
}

void Abilities::EquipSpecialAttack(AllSpecialAttacks specialAttack, int slot) {
    quick_slots::Put(kSlotKeys, EquippedSpecialAttacks, specialAttack, slot);
    quick_slots::MoveToFilled(kSlotKeys, EquippedSpecialAttacks, currentSlotIndex);
    SetCurrentAbility();
    if (auto* events = GetComponent<PlayerEvents>())
        events->PlayAudio2D(specialAttack != AllSpecialAttacks::None ? events->OnEquipSound : events->OnUnequipSound,
                            0.5f);
}

void Abilities::SetCurrentAbility() { currentAbility = EquippedSpecialAttacks[currentSlotIndex == 1 ? 1 : 0]; }

void Abilities::RestoreAbilitiesQuantityFromStorage() {
    RestoreAbilitiesQuantityFromStorageForMainMenuShrine();
    SetCurrentAbility();
}

void Abilities::RestoreAbilitiesQuantityFromStorageForMainMenuShrine() {
    // The gun is an owned flag under its Quantity key, never refilled.
    for (std::size_t kind = std::size_t(AllSpecialAttacks::FlyingBomb); kind < kNames.size(); ++kind)
        satchel::Refill(kNames[kind]);
}
