/*
 * Hands a character's limbs over to physics, once: later calls return at the flag, and nothing
 * here switches it back.
 */
#include "platform/controller/Ragdoll.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

void Ragdoll::ActivateRagdoll() {
    if (m_active) return;
    m_active = true;
    GameObject& self = gameObject();
    for (Rigidbody* body : self.GetComponentsInChildren<Rigidbody>(true)) {
        // Bodies and colliders on the character's own object keep their state.
        if (&body->gameObject() == &self) continue;
        body->isKinematic = false;
        body->useGravity = true;
    }
    for (Collider* collider : self.GetComponentsInChildren<Collider>(true))
        if (&collider->gameObject() != &self) collider->SetEnabled(true);
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    // Raised last, so listeners find the limbs loose and the animator off.
    onRagdollActivated.Raise();
}

}  // namespace engine
