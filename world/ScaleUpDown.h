#pragma once

#include "platform/core/Engine.h"

// A pulse of its object's scale in real time, between 1 and 1 + 2 x `maxScale`, while playing; `Play` from a
// scene event starts (true) or stops (false) it, each time from the scale 1.
class ScaleUpDown : public engine::Component {
    KIRUE_ENTRY_POINTS(ScaleUpDown, engine::Component)
public:
    float maxScale = 1;
    float Speed = 1;
    bool OnStart = false;

    float minScale = 0;
    bool Playbool = false;

    void Play(bool play);

    void Start() override;
    void Update() override;
};

KIRUE_ENTRIES(ScaleUpDown, KIRUE_ENTRY(ScaleUpDown, Play))
