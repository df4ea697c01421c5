#pragma once

#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

// Marks that something happened, under its object's name: a scene event calls SetPlayerPrefs (an NPC's quest
// completed, for one, is an object named after the NPC's key).
class SetPlayerPref : public engine::Component {
    KIRUE_ENTRY_POINTS(SetPlayerPref, engine::Component)
public:
    void SetPlayerPrefs() { engine::Prefs::SetInt(name(), 1); }
};

KIRUE_ENTRIES(SetPlayerPref, KIRUE_ENTRY(SetPlayerPref, SetPlayerPrefs))
