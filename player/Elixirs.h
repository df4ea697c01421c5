#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The nine elixirs the player carries in two slots. What exists so far is what loot and rewards need: the
// carried and stored counts (the satchel rule), the two slots and the current one, and the rest's refill. The
// drinking, the HUD button and the countdown come with the carried items.
class Elixirs : public engine::Component {
    KIRUE_ENTRY_POINTS(Elixirs, engine::Component)
public:
    enum class AllElixir {
        None = 0,
        LifeElixir = 1,
        KiElixir = 2,
        ManaElixir = 3,
        AnaesthesiaElixir = 4,
        CursedPowerElixir = 5,
        BlackPoisonElixir = 6,
        DivineElixir = 7,
        InvisibleElixir = 8,
        WaterElixir = 9,
    };
    static constexpr std::array<std::string_view, 10> kNames{
        "None",       "LifeElixir",        "KiElixir",          "ManaElixir",
        "AnaesthesiaElixir", "CursedPowerElixir", "BlackPoisonElixir", "DivineElixir",
        "InvisibleElixir",   "WaterElixir",
    };
    static constexpr std::string_view Name(AllElixir kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kElixirAIndex = "ElixirAIndex";
    static constexpr std::string_view kElixirBIndex = "ElixirBIndex";
    static constexpr std::string_view kLastEquippedElixir = "LastEquippedElixir";

    // Slot A (0) and slot B (1); kept in step with the stored slot keys.
    static inline std::array<AllElixir, 2> EquippedElixirs{AllElixir::None, AllElixir::None};

    AllElixir currentElixir = AllElixir::None;
    int LastEquippedElixirSlotIndex = 0;

    // Adds the units by the satchel rule, then refreshes the current slot.
    void IncreaseElixir(AllElixir elixir, int count);
    // Puts the elixir (None empties) into slot 0 or 1, moves the current slot to a filled one and plays the
    // equip sound (the unequip sound for None).
    void EquipElixir(AllElixir elixir, int slot);
    void SetCurrentElixir();
    // The rest's refill: storage back into the satchel, kind by kind.
    void RestoreElixirQuantityFromStorage();
    static void RestoreElixirQuantityFromStorageForMainMenuShrine();

    void Awake() override;
};

KIRUE_ENTRIES(Elixirs, KIRUE_ENTRY(Elixirs, SetCurrentElixir), KIRUE_ENTRY(Elixirs, RestoreElixirQuantityFromStorage))
