#pragma once

#include "platform/core/Engine.h"

// A one-time flag kept under its object's name: 1 (or missing) while the flagged thing has not happened, 0 once
// it has. Every activation of a flag at 0 raises the event and, as the scene sets it, hides or removes the
// object, so that a seen story or a read notice does not come back.
class DestroyOnPlayerPrefs : public engine::Component {
    KIRUE_ENTRY_POINTS(DestroyOnPlayerPrefs, engine::Component)
public:
    static constexpr int kNotYet = 1;
    static constexpr int kDone = 0;

    bool DestroyAfter = false;
    bool DisableAfter = false;
    engine::Event<> OnPlayerPrefActivated;

    // Marks the flagged thing as done.
    void ActivatePlayerPref();

    void OnEnable() override;
};

KIRUE_ENTRIES(DestroyOnPlayerPrefs, KIRUE_ENTRY(DestroyOnPlayerPrefs, ActivatePlayerPref))
