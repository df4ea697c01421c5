/*
 * Records each step before raising its event, so listeners read current values.
 */
#include "platform/controller/Footsteps.h"

namespace engine {

void Footsteps::Footstep() {
    ++m_steps;
    m_lastSurface = surface;
    onFootstep.Raise();
}

}  // namespace engine
