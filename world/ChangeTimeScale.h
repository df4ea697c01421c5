#pragma once

#include "platform/core/Engine.h"

// Sets the time scale to the whole number a scene event passes.
class ChangeTimeScale : public engine::Component {
    KIRUE_ENTRY_POINTS(ChangeTimeScale, engine::Component)
public:
    void SetTimeScale(int timeScale) { engine::Time::SetTimeScale(float(timeScale)); }
};

KIRUE_ENTRIES(ChangeTimeScale, KIRUE_ENTRY(ChangeTimeScale, SetTimeScale))
