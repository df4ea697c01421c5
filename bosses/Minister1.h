#pragma once

#include "bosses/Minister.h"

// The first minister: a kick with its own hit box among its close attacks, sword slashes, a foot slash and area
// attacks; below 70 % health its kick and first long attack throw slashes too, and a second area attack holds
// it still for 6 s.
class Minister1 : public Minister {
    KIRUE_ENTRY_POINTS(Minister1, Minister)
public:
    engine::Ref<engine::GameObject> FootDamageCollider;
    engine::Template KickHitEffects;
    engine::Template CloseRangeAttackKickSlash;
    engine::Template LongRangeAttack1Slash;
    engine::Template LongRangeAttack2Slash;
    engine::Template FootSlash;
    engine::Template AreaAttack;
    engine::Template AreaAttack2;

    Minister1() : Minister({.closeRange = 3, .intro = true}) {}

    // ---- clip entry points ---------------------------------------------------------------------------------
    void KickEffects() { SpawnDetached(KickHitEffects); }
    void SetFootDamageCollider(bool active);

protected:
    void BindAnimationEvents() override;
};

KIRUE_ENTRIES(Minister1, KIRUE_ENTRY(Minister1, KickEffects), KIRUE_ENTRY(Minister1, SetFootDamageCollider))
