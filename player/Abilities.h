#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The eight special-attack items, the gun among them, carried in two slots.
class Abilities : public engine::Component {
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

    // The gun model in the player's hand, shown while the shooting clip plays.
    engine::Ref<engine::GameObject> Gun;
};
