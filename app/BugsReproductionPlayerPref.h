/*
 * Pairs each old key with its new one and names the flag that marks the copy as done. Awake walks
 * the pairs, copies the counts it finds and then sets the flag to 1, so later runs return at once.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"

// One-time copy of six elixir kinds' counts from their old key names to their new ones.
class BugsReproductionPlayerPref : public engine::Component {
public:
    // The old keys stay in the store, so erasing this flag makes the next Awake copy them again,
    // over whatever the new keys hold by then.
    static constexpr std::string_view kElixirsPlayerprefsNameUpdated = "ElixirsPlayerprefsNameUpdated";

    // (old key, new key)
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kRenamedKeys{{
        {"EnerElixirQuantity", "ManaElixirQuantity"},
        {"EnerElixirStorage", "ManaElixirStorage"},
        {"OpiumElixirQuantity", "AnaesthesiaElixirQuantity"},
        {"OpiumElixirStorage", "AnaesthesiaElixirStorage"},
        {"TatariElixirQuantity", "CursedPowerElixirQuantity"},
        {"TatariElixirStorage", "CursedPowerElixirStorage"},
        {"DokuElixirQuantity", "BlackPoisonElixirQuantity"},
        {"DokuElixirStorage", "BlackPoisonElixirStorage"},
        {"MienaiElixirQuantity", "InvisibleElixirQuantity"},
        {"MienaiElixirStorage", "InvisibleElixirStorage"},
        {"MizuElixirQuantity", "WaterElixirQuantity"},
        {"MizuElixirStorage", "WaterElixirStorage"},
    }};

    void Awake() override;
};
