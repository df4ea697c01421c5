#pragma once

#include "platform/core/Engine.h"

// The rate-us pop-up. The panels and the remote switch come with the launch services; what exists here is
// what a scene change calls and waits on.
class RateUsManager : public engine::Component {
    KIRUE_ENTRY_POINTS(RateUsManager, engine::Component)

public:
    static inline engine::Ref<RateUsManager> Instance;

    // False while a pop-up is open.
    bool closeLastPanel = true;

    void Awake() override {
        if (!Instance) Instance = this;
    }

    void ShowPopup(int index) {
        engine::Log::Info("RateUsManager: pop-up ", index, " asked for; no panels yet");
    }
    void ClearPanels() { closeLastPanel = true; }
};

KIRUE_ENTRIES(RateUsManager, KIRUE_ENTRY(RateUsManager, ShowPopup), KIRUE_ENTRY(RateUsManager, ClearPanels))
