#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"

// The relocatable HUD buttons. Their relocation comes with the options page; what exists here is their
// enumeration, whose names prefix the stored positions.
class RelocateUIButtons : public engine::Component {
public:
    enum class UIButtons {
        AttackButton = 0,
        DodgeButton = 1,
        SpecialAttackButton = 2,
        ElixirButton = 3,
        SwordSpecialAttackButton = 4,
        LockOnButton = 5,
    };
    static constexpr std::array<std::string_view, 6> kNames = {"AttackButton",         "DodgeButton",
                                                               "SpecialAttackButton",  "ElixirButton",
                                                               "SwordSpecialAttackButton", "LockOnButton"};
    static constexpr std::string_view NameOf(UIButtons button) { return kNames[std::size_t(button)]; }
};
