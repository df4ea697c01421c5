#pragma once

#include "platform/core/Engine.h"

// The special attack of each weapon class and its HUD button. Its attacks come with combat; what exists here
// is what the weapon manager and the player's hub ask of it after an equip, a switch and a mana gain.
class SwordSpecialAttacks : public engine::Component {
    KIRUE_ENTRY_POINTS(SwordSpecialAttacks, engine::Component)
public:
    // Chooses the special attack of the class in hand.
    void SetSpecialAttack();
    // Step routine: shows the special-attack image of the class in hand.
    engine::Routine UpdateCurrentAbilityImage();
    // Step routine: a green glow on the ability bar that fades out.
    engine::Routine EnableAbilityBarGreenGlow();
};

KIRUE_ENTRIES(SwordSpecialAttacks, KIRUE_ENTRY(SwordSpecialAttacks, SetSpecialAttack))
