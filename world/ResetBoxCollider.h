#pragma once

#include "platform/core/Engine.h"

// Shrinks its object's box collider to nothing, so that whoever stands inside the volume leaves it (a boss
// releasing the player from a walk-only area), then removes the object or the collider a second later as set.
class ResetBoxCollider : public engine::Component {
    KIRUE_ENTRY_POINTS(ResetBoxCollider, engine::Component)
public:
    static constexpr double kRemovalDelay = 1;

    bool DestroyAfter = true;
    bool DestroyBoxColliderAfter = false;

    void ResetCollider();
};

KIRUE_ENTRIES(ResetBoxCollider, KIRUE_ENTRY(ResetBoxCollider, ResetCollider))
