/*
 * Turns the object part of the way toward its target each late frame, and leaves it as it is
 * without a target.
 */
#include "platform/controller/LookAt.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void LookAt::LateUpdate() {
    const Transform* aim = target.get();
    if (!aim) return;
    const Vector3 direction = aim->position() - transform().position();
    // Almost at the target there is no usable direction.
    if (direction.SqrMagnitude() < 1e-8f) return;
    const float t = std::clamp(Engine::Current().clocks().deltaTime * smoothing, 0.f, 1.f);
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(direction), t));
}

}  // namespace engine
