#include "player/ManaBall.h"

#include "platform/core/Timeline.h"

void ManaBall::GiveForce(engine::Ref<engine::Transform>, engine::Vector3, bool) {
    engine::Timeline::Emit("mana", "orb launched");
}
