#pragma once

#include "platform/core/Engine.h"

// Takes its object out of its parent at its start, or `delay` scaled seconds later.
class GetMeOutOfParent : public engine::Component {
    KIRUE_ENTRY_POINTS(GetMeOutOfParent, engine::Component)
public:
    float delay = 0;

    void SetParentNull() { transform().SetParent(nullptr, true); }
    void Start() override {
        if (delay <= 0) SetParentNull();
        else Invoke("SetParentNull", delay);
    }
};

KIRUE_ENTRIES(GetMeOutOfParent, KIRUE_ENTRY(GetMeOutOfParent, SetParentNull))
