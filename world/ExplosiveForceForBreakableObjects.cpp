#include "world/ExplosiveForceForBreakableObjects.h"

#include "platform/controller/Breakable.h"
#include "platform/physics/Physics.h"

void ExplosiveForceForBreakableObjects::Start() { Invoke("BreakSurroundingObjects", kDelay); }

void ExplosiveForceForBreakableObjects::BreakSurroundingObjects() {
    const engine::Vector3 centre = transform().position();
    // Refs, because a break removes its object and may make another collider of the list go too.
    std::vector<engine::Ref<engine::Breakable>> breakables;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(centre, kRadius, layerMask, engine::QueryTriggerInteraction::Ignore))
        if (auto* breakable = collider->GetComponent<engine::Breakable>()) breakables.emplace_back(breakable);
    for (const auto& breakable : breakables)
        if (breakable && !breakable->isBroken()) breakable->BreakObjectWithForce(centre);
}
