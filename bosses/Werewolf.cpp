/*
 * Keeps the beast's body kinematic from the start and latches its break-free animation on the
 * first damage record, before the base handles that damage.
 */
#include "bosses/Werewolf.h"

#include "platform/physics/Rigidbody.h"

void Werewolf::Start() {
    BaseBossAI::Start();
    dontLookAtOpponent = true;
    dontTakeBackwardForce = true;
    if (engine::Rigidbody* b = body.get()) b->isKinematic = true;
}

void Werewolf::OnRecieveDamage(const engine::DamageRecord& damage) {
    if (!isTryingToBreakFree) {
        SetAnimatorBool("StartToBreak", true);
        isTryingToBreakFree = true;
    }
    BaseBossAI::OnRecieveDamage(damage);
}
