#pragma once

#include "platform/core/Engine.h"

// Raises its scene event `Delay` seconds after its start, in scaled time or, with `unScaledTime`, in real time;
// with `RunOnEnable` also after each activation, so that at creation it is raised twice.
class EventsWithDelay : public engine::Component {
    KIRUE_ENTRY_POINTS(EventsWithDelay, engine::Component)
public:
    bool RunOnEnable = false;
    bool unScaledTime = false;
    float Delay = 0;
    engine::Event<> Event;

    void RunEvent() { Event.Raise(); }

    void Start() override { Schedule(); }
    void OnEnable() override {
        if (RunOnEnable) Schedule();
    }

private:
    void Schedule() {
        if (unScaledTime) InvokeRealtime(Delay, [this] { RunEvent(); });
        else Invoke("RunEvent", Delay);
    }
};

KIRUE_ENTRIES(EventsWithDelay, KIRUE_ENTRY(EventsWithDelay, RunEvent))
