#include "player/Elixirs.h"

#include "player/PlayerEvents.h"
#include "player/QuickSlots.h"
#include "player/Satchel.h"

namespace {

constexpr quick_slots::Keys<Elixirs::AllElixir> kSlotKeys{
    {Elixirs::kElixirAIndex, Elixirs::kElixirBIndex}, Elixirs::kLastEquippedElixir, int(Elixirs::kNames.size())};

}  // namespace

void Elixirs::Awake() {
    EquippedElixirs = {AllElixir::None, AllElixir::None};
    quick_slots::Load("Elixirs", kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    quick_slots::MoveToFilled(kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    SetCurrentElixir();
}

void Elixirs::IncreaseElixir(AllElixir elixir, int count) {
    if (elixir == AllElixir::None) return;
    satchel::Add(Name(elixir), count);
    SetCurrentElixir();
}

void Elixirs::EquipElixir(AllElixir elixir, int slot) {
    quick_slots::Put(kSlotKeys, EquippedElixirs, elixir, slot);
    quick_slots::MoveToFilled(kSlotKeys, EquippedElixirs, LastEquippedElixirSlotIndex);
    SetCurrentElixir();
    if (auto* events = GetComponent<PlayerEvents>())
        events->PlayAudio2D(elixir != AllElixir::None ? events->OnEquipSound : events->OnUnequipSound, 0.5f);
}

void Elixirs::SetCurrentElixir() { currentElixir = EquippedElixirs[LastEquippedElixirSlotIndex == 1 ? 1 : 0]; }

void Elixirs::RestoreElixirQuantityFromStorage() {
    RestoreElixirQuantityFromStorageForMainMenuShrine();
    SetCurrentElixir();
}

void Elixirs::RestoreElixirQuantityFromStorageForMainMenuShrine() {
    for (std::size_t kind = 1; kind < kNames.size(); ++kind) satchel::Refill(kNames[kind]);
}
