#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// A character's ragdoll: the bodies and colliders of its limbs (on child objects), kinematic and switched off
// until it is activated. Activating lets the limbs fall: their bodies stop being kinematic, their colliders come
// on and the character's animator stops. Nothing activates it but a call: a death does not.
class Ragdoll : public Component {
public:
    bool isActive() const { return m_active; }
    void ActivateRagdoll();

    Event<> onRagdollActivated;

private:
    bool m_active = false;
};

}  // namespace engine
