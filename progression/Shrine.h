#pragma once

#include "platform/core/Engine.h"

// A shrine: the checkpoint where the player rests. Its rest, placement and pages come with the shrine; what
// exists here is the rest event that the player side listens to.
class Shrine : public engine::Component {
public:
    // Raised once per rest with the shrine rested at, after the rest's keys are written and before the player
    // is healed. Handlers are added and removed by (target, method).
    static inline engine::Event<Shrine&> OnReset;
};
