/*
 * Runs the game's set-up hook at creation and decides when a repeat hit is due.
 */
#include "platform/controller/ObjectDamage.h"

#include "platform/controller/ControllerHooks.h"

namespace engine {

void ObjectDamage::Awake() { Hooks().ThrownItemCreated(*this); }

bool ObjectDamage::MayHitAgain(double lastHitTime) const {
    // The 1e-9 keeps rounding from delaying a hit whose wait has just reached damageFrequency.
    return continuousDamage && Engine::Current().clocks().time - lastHitTime + 1e-9 >= damageFrequency;
}

}  // namespace engine
