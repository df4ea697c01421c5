/*
 * Turns the object's offset from the target and its own rotation by the same step each physics
 * tick, so its distance and its facing towards the pivot stay constant.
 */
#include "world/RotateAround.h"

#include "platform/math/Quaternion.h"

void RotateAround::FixedUpdate() {
    if (!TargetObject) return;
    const engine::Transform& target = TargetObject->transform();
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(Speed * engine::Time::fixedDeltaTime(), target.up());
    engine::Transform& self = transform();
    const engine::Vector3 pivot = target.position();
    self.SetPositionAndRotation(pivot + turn * (self.position() - pivot), turn * self.rotation());
}
