/*
 * Casts one ray down and moves the object to the hit point; after a miss the component stays, but
 * does not try again.
 */
#include "world/SnapToGround.h"

#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"

void SnapToGround::Start() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), engine::Vector3::Down(), hit, kReach,
                                  1 << engine::Layers::Default))
        return;
    transform().SetPosition(hit.point);
    engine::Destroy(this);
}
