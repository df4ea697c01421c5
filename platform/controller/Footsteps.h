#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// Footsteps, as a recorded stand-in for their sounds: each step (an animation event calls "Footstep") is counted
// with the sound surface in use and raises onFootstep, to which scene code binds per-step effects.
class Footsteps : public Component {
    KIRUE_ENTRY_POINTS(Footsteps, Component)
public:
    std::string surface = "Default";

    void Footstep();
    int stepCount() const { return m_steps; }
    const std::string& lastSurface() const { return m_lastSurface; }

    Event<> onFootstep;

private:
    int m_steps = 0;
    std::string m_lastSurface;
};

KIRUE_ENTRIES(Footsteps, KIRUE_ENTRY(Footsteps, Footstep))

}  // namespace engine
