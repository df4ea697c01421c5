#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

// Deletes one stored key when a scene event asks, so that its owner starts it afresh.
class destroyPlayerpref : public engine::Component {
    KIRUE_ENTRY_POINTS(destroyPlayerpref, engine::Component)
public:
    std::string playerPref;

    void DeleteThePlayerPref() { engine::Prefs::DeleteKey(playerPref); }
};

KIRUE_ENTRIES(destroyPlayerpref, KIRUE_ENTRY(destroyPlayerpref, DeleteThePlayerPref))
