/*
 * Empties the box at once and only schedules the removals; a missing box is logged, yet the object
 * still goes when DestroyAfter is set.
 */
#include "world/ResetBoxCollider.h"

#include "platform/physics/Collider.h"

void ResetBoxCollider::ResetCollider() {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::Log::Warning("ResetBoxCollider: ", name(), " has no box collider.");
    } else {
        box->size = engine::Vector3::Zero();
        box->center = engine::Vector3::Zero();
    }
    if (DestroyAfter) engine::Destroy(&gameObject(), kRemovalDelay);
    if (DestroyBoxColliderAfter && box) engine::Destroy(box, kRemovalDelay);
}
