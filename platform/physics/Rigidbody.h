#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class ForceMode {
    Force,          // mass-scaled, spread over the next step
    Acceleration,   // like Force, ignoring mass
    Impulse,        // mass-scaled, at once
    VelocityChange  // ignoring mass, at once
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) != 0;
}

// A body that the physics step moves: its object's transform is its pose. A kinematic body is moved only by
// code (it pushes dynamic bodies but is not pushed, and ignores forces); a dynamic one falls under gravity,
// takes forces, and is pushed out of the solid colliders it meets and off the floor.
class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;  // linear, per second
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;
    Vector3 angularVelocity;  // degrees per second about the world axes
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 position() const { return transform().position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position` (moved down by `upwardsModifier` for the direction, which lifts the body),
    // full at the explosion point and falling linearly to nothing at `radius`; a radius of 0 reaches any
    // distance at full force.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    Vector3 m_pendingAcceleration;  // forces of this step, applied by the next physics step
};

}  // namespace engine
