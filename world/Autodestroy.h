/*
 * Schedules its own object's removal at start through a call by name, so that name must match the
 * entry below.
 */
#pragma once

#include "platform/core/Engine.h"

// Removes its object 4 s after its start.
class Autodestroy : public engine::Component {
    KIRUE_ENTRY_POINTS(Autodestroy, engine::Component)
public:
    static constexpr double kSeconds = 4;

    void DestoryMe() { engine::Destroy(&gameObject()); }
    void Start() override { Invoke("DestoryMe", kSeconds); }
};

KIRUE_ENTRIES(Autodestroy, KIRUE_ENTRY(Autodestroy, DestoryMe))
