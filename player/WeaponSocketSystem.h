#pragma once

#include "platform/core/Engine.h"

// The sheath and back sockets of the weapon in hand, drawing and sheathing. Its sockets and animations come
// with combat; what exists here is what the weapon manager and the player's hub call and read.
class WeaponSocketSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(WeaponSocketSystem, engine::Component)
public:
    // The weapon of the class in hand is put away.
    static inline bool IsEmptyHanded = false;
    // A draw or sheath animation is running.
    static inline bool IsEquiping = false;

    // Rebuilds the sockets for the weapon in hand; called after every equip and switch.
    void Initialize();
    // Puts the weapon away when in hand, takes it into the hand when put away.
    void EquipWeapon();
};

KIRUE_ENTRIES(WeaponSocketSystem, KIRUE_ENTRY(WeaponSocketSystem, Initialize),
              KIRUE_ENTRY(WeaponSocketSystem, EquipWeapon))
