#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Geometry.h"

namespace engine {

class Rigidbody;

// A volume on its object's layer that queries find and contacts are computed for. It takes part while it is
// enabled on an active object. Its shape follows the object's world position, rotation and scale at the moment
// it is looked at (a query, a physics step); a shape with no volume (radius or a side of 0, or a zero scale)
// touches nothing, so growing one from nothing or shrinking one to nothing starts or ends its contacts.
//
// Contact callbacks go to every component of the collider's object (and of its body's object, when the body sits
// on a parent), enabled or not, while the object is active and not marked for destruction.
class Collider : public Component {
public:
    // A trigger reports overlaps (trigger enter, stay, exit) and never pushes or is pushed.
    bool isTrigger = false;

    // The body that moves this collider: the nearest live rigid body on this object or a parent.
    Rigidbody* attachedRigidbody() const;

    // The world-space shape now.
    virtual geometry::Shape WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    geometry::Shape WorldShape() const override;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    geometry::Shape WorldShape() const override;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // the local axis along its height: 0 x, 1 y, 2 z
    geometry::Shape WorldShape() const override;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // away from the other collider, towards the one receiving the callback
};

// What a collision callback learns about the other side. The pointers are valid for the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if any
    Vector3 relativeVelocity;        // own body's velocity minus the other's
    std::vector<ContactPoint> contacts;  // one point at enter, none at exit

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

}  // namespace engine
