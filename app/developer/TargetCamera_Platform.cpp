/*
 * Treats the starting position as an offset from the target: starting at x 2 with the target at x
 * 5, the goal is x 7.
 */
#include "app/developer/TargetCamera_Platform.h"

#include <algorithm>

void TargetCamera_Platform::Start() { initialPosition = transform().position(); }

void TargetCamera_Platform::Update() {
    if (!target) return;
    const engine::Vector3 followed = target->transform().position();
    const engine::Vector3 goal{initialPosition.x + followed.x, initialPosition.y + followed.y, initialPosition.z};
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), goal, std::clamp(lerpTime, 0.f, 1.f)));
}
