/*
 * Turns forces on a body into velocity changes and keeps the body registered with the physics
 * system while it is enabled. AddForce either adds to the acceleration pending for the next
 * physics step or changes the velocity at once. AddExplosionForce works out a single push and
 * hands it to AddForce, so the kinematic check and the mass rules hold there too.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
// A weightless body would take an infinite push; the smallest mass keeps the sums finite.
constexpr float kMinimumMass = 1e-6f;
}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, kMinimumMass);
    switch (mode) {
        case ForceMode::Force: m_pendingAcceleration += force / m; break;
        case ForceMode::Acceleration: m_pendingAcceleration += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 at = this->position();
    const float distance = Vector3::Distance(at, position);
    if (radius > 0 && distance >= radius) return;
    // With radius 10, force 100 and a body 4 away, falloff is 0.6 and the push 60. The distance is
    // to the real centre, not the lowered one.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vector3 direction = (at - (position - Vector3::Up() * upwardsModifier)).Normalized();
    // A body exactly at the lowered centre has no direction, so it is pushed straight up.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsSystem>().Add(*this); }

void Rigidbody::OnDisable() {
    if (auto* physics = Engine::Current().FindSystem<PhysicsSystem>()) physics->Remove(*this);
}

}  // namespace engine
