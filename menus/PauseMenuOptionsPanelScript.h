#pragma once

#include "platform/core/Engine.h"

// The options page of the pause menu. The page itself comes with the pause menu; the graphics applier that
// runs at every scene start already writes the resolution flag the page shows.
class PauseMenuOptionsPanelScript : public engine::Component {
public:
    // Whether the full resolution is in use; false whenever the 80 % resolution is applied.
    static inline bool ResolutionIsNormal = true;
};
