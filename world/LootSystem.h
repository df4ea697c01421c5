#pragma once

#include <vector>

#include "platform/core/Engine.h"

// The loot object that enemies and bosses drop at their death. Its grants, panels and the scene's tables come
// with the loot; what exists here is what a dropper sets right after creating it and the drop's minute.
class LootSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(LootSystem, engine::Component)
public:
    // The reward vocabulary; its kinds come with the loot.
    enum class LootItems { None = 0 };

    static constexpr double kLifetime = 60;

    LootItems Item1 = LootItems::None;
    LootItems Item2 = LootItems::None;
    LootItems Item3 = LootItems::None;
    std::vector<int> ItemsQuantity = {0, 0, 0};
    bool GiveDirectly = false;
    // A drop left untaken removes itself a minute after it starts, unless its dropper cleared this first.
    bool DestroyAfterMinute = true;

    void Start() override;
    void DestroyMe();
};

KIRUE_ENTRIES(LootSystem, KIRUE_ENTRY(LootSystem, DestroyMe))
