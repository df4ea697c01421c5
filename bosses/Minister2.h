#pragma once

#include "bosses/Minister.h"

// The second minister: a sword-dimension slash from afar, a foot slash and area attacks; below 70 % health a
// second area attack holds it still for 6 s.
class Minister2 : public Minister {
    KIRUE_ENTRY_POINTS(Minister2, Minister)
public:
    engine::Template LongRangeAttack1Slash;
    engine::Template FootSlash;
    engine::Template AreaAttack;
    engine::Template AreaAttack2;

    Minister2() : Minister({.closeRange = 4, .intro = true}) {}

    // ---- clip entry points ---------------------------------------------------------------------------------
    void SpawnSwordDimensionSlash() { SpawnDetached(LongRangeAttack1Slash); }

protected:
    void BindAnimationEvents() override;
};

KIRUE_ENTRIES(Minister2, KIRUE_ENTRY(Minister2, SpawnSwordDimensionSlash))
