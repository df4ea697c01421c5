/*
 * Ties collider components to the physics system and turns each one's local settings into a
 * world-space shape. Enabling adds the collider to the system and disabling takes it out. The
 * WorldShape overrides read the transform on each call and cache nothing, so a shape is right only
 * for the moment it was made.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float Axis(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// Starts at the collider's own object and climbs; a disabled body is passed over and the search
// goes on to the parents.
Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every collider at every step: walk the components in place rather than gather them.
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsSystem>().Add(*this); }

void Collider::OnDisable() {
    if (auto* physics = Engine::Current().FindSystem<PhysicsSystem>()) physics->Remove(*this);
}

geometry::Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    Vector3 c = t.TransformPoint(center);
    // A sphere cannot become an ellipsoid, so the largest scale axis sets the radius: 0.5 under
    // scale (1, 3, 2) gives 1.5.
    return geometry::MakeRounded(c, c, radius * std::max({s.x, s.y, s.z}));
}

geometry::Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    Vector3 half = Vector3::Scale({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, s) * 0.5f;
    return geometry::MakeBox(t.TransformPoint(center), t.rotation(), half);
}

geometry::Shape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    int axis = std::clamp(direction, 0, 2);
    float r = radius * std::max(Axis(s, (axis + 1) % 3), Axis(s, (axis + 2) % 3));
    // Half the length between the end-sphere centres: height 2 and radius 0.5 unscaled give 0.5. A
    // capsule shorter than its diameter is clamped to 0 and becomes a sphere.
    float half = std::max(0.5f * height * Axis(s, axis) - r, 0.0f);
    Vector3 local = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    Vector3 along = t.rotation() * local * half;
    Vector3 c = t.TransformPoint(center);
    return geometry::MakeRounded(c - along, c + along, r);
}

}  // namespace engine
