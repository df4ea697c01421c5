#pragma once

#include "bosses/BaseBossAI.h"

// The chained beast of "LegacyDungeon" that a called friend fights. It chooses no attacks of its own: its
// animator's clips strike through the base's attack events. It neither turns to face nor is pushed by hits,
// and its first wound starts its struggle to break free. Its frame step is the base's, which keeps the death's
// slide running after it has died.
class Werewolf : public BaseBossAI {
public:
    bool isTryingToBreakFree = false;

    void OnRecieveDamage(const engine::DamageRecord& damage) override;

    void Start() override;
};
