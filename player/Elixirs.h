#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The nine elixirs the player carries in two slots.
class Elixirs : public engine::Component {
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
};
