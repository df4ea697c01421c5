#pragma once

#include "platform/core/Engine.h"

// A charge that goes off by itself (the plant's bomb): `Fuse` seconds after it starts its blast, its first
// child, is switched on, and `BlastSeconds` later the charge is gone.
class TimedBlast : public engine::Component {
    KIRUE_ENTRY_POINTS(TimedBlast, engine::Component)
public:
    float Fuse = 1;
    float BlastSeconds = 0.5f;

    void Start() override;
    void GoOff();
};

KIRUE_ENTRIES(TimedBlast, KIRUE_ENTRY(TimedBlast, GoOff))
