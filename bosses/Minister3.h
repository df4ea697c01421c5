#pragma once

#include "bosses/Minister.h"

// The third minister: slashes and an earth-shaking second long attack with sparks and impacts; it starts its
// fight without an intro.
class Minister3 : public Minister {
    KIRUE_ENTRY_POINTS(Minister3, Minister)
public:
    engine::Template LongRangeAttack1Slash;
    engine::Template LongRangeAttack2Effects;
    engine::Template SparkEffects;
    engine::Template EarthImpactEffects;

    Minister3() : Minister({.closeRange = 4, .intro = false}) {}

    // ---- clip entry points ---------------------------------------------------------------------------------
    void SpawnSparkEffects() { SpawnDetached(SparkEffects); }
    void InstantiateEarthImpactEffects() { SpawnDetached(EarthImpactEffects); }

protected:
    void BindAnimationEvents() override;
};

KIRUE_ENTRIES(Minister3, KIRUE_ENTRY(Minister3, SpawnSparkEffects),
              KIRUE_ENTRY(Minister3, InstantiateEarthImpactEffects))
