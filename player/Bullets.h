#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "player/ItemKindNames.h"

// The gun's three bullet kinds. What exists so far is what loot and rewards need: the carried and stored
// counts (the satchel rule), the loaded kind and the rest's refill. Reload times, the HUD image and the prices
// come with the carried items.
class Bullets : public engine::Component {
    KIRUE_ENTRY_POINTS(Bullets, engine::Component)
public:
    enum class AllBullets { None = 0, CommonBullet = 1, SilverBullet = 2, BeastBullet = 3 };
    static constexpr std::array<std::string_view, 4> kNames{"None", "CommonBullet", "SilverBullet", "BeastBullet"};
    static constexpr std::string_view Name(AllBullets kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kCurrentBullet = "CurrentBullet";

    // The loaded kind, kept in step with "CurrentBullet".
    static inline AllBullets currentBullet = AllBullets::None;

    // Adds the units by the satchel rule.
    void IncreaseBullet(AllBullets bullet, int count);
    // Loads the kind (None unloads), stores it and plays the equip sound (the unequip sound for None).
    void EquipBullet(AllBullets bullet);
    // The rest's refill: storage back into the satchel, kind by kind.
    void RestoreBulletsQuantityFromStorage();
    static void RestoreBulletsQuantityFromStorageForMainMenuShrine();

    void Awake() override;
};

KIRUE_ENTRIES(Bullets, KIRUE_ENTRY(Bullets, RestoreBulletsQuantityFromStorage))
