#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ComponentRegistry.h"
#include "platform/physics/Physics.h"

namespace engine {

// The physics of one engine. Each fixed step (frame step 4, after the physics-step hooks) it
//   1. moves the dynamic bodies: gravity and the forces added since the last step, drag, then velocity; frozen
//      axes keep still;
//   2. pushes dynamic bodies out of the solid colliders they overlap (two bodies share the push; static and
//      kinematic colliders do not move) and off the floor, cancelling the velocity into the contact;
//   3. compares the overlapping pairs with those of the last step and raises, in pair order (the pair's
//      colliders by creation order), trigger exit / enter / stay and collision exit / enter on both sides.
// A pair with a trigger is a trigger pair; a pair of solid colliders is a collision pair when at least one
// belongs to a dynamic body. Colliders of one object or one body never pair. A collider that leaves (disabled,
// deactivated, destroyed) ends its pairs at once, with exit callbacks on both sides while it still exists.
class PhysicsSystem : public EngineSystem {
public:
    // Solid colliders this close count as touching, so a body resting on another keeps its collision.
    static constexpr float kContactSkin = 0.01f;

    void PhysicsStep() override;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b) { m_bodies.Add(&b); }
    void Remove(Rigidbody& b) { m_bodies.Remove(&b); }

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers) const;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    bool floorEnabled = true;
    float floorHeight = 0;

    std::size_t colliderCount() const { return m_colliders.size(); }

private:
    enum class PairKind : std::uint8_t { Trigger, Collision };
    struct Pair {
        Collider* a = nullptr;  // the earlier created
        Collider* b = nullptr;
        PairKind kind = PairKind::Trigger;
        bool heardA = false;  // a's side had its enter callbacks
        bool heardB = false;
        bool alive = true;
        ContactPoint contact;    // on b's surface, normal towards a
        Vector3 relativeVelocity;  // a's body minus b's
        bool operator<(const Pair& o) const;
    };
    struct Entry {
        Collider* collider;
        geometry::Shape shape;
        int body;  // index into the step's bodies, -1 for none
        bool dynamic;
    };
    enum class Callback : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Pending {
        Callback callback;
        std::size_t pair;           // for enters and stays: index into m_pairs
        Ref<Collider> a, b;         // for exits: the pair itself is gone
        ContactPoint contact;
        Vector3 relativeVelocity;
    };

    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
    template <class Cast>
    bool NearestHit(float maxDistance, int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                    Cast&& cast) const;
    void Integrate(Rigidbody& body, float dt);
    void MoveBody(std::size_t bodyIndex, const Vector3& delta);
    void Resolve(const std::vector<std::pair<std::size_t, std::size_t>>& candidates);
    void RestOnFloor();
    void Dispatch(std::vector<Pending>& pending);
    void Deliver(Callback callback, Collider& self, Collider& other, const ContactPoint* contact,
                 const Vector3& relativeVelocity);
    void EndPairsOf(Collider& c);

    ComponentRegistry<Collider> m_colliders;
    ComponentRegistry<Rigidbody> m_bodies;
    std::vector<Pair> m_pairs;  // the overlaps after the last step, sorted
    int m_dispatching = 0;

    // Scratch of the current step.
    std::vector<Entry> m_entries;
    std::vector<Rigidbody*> m_stepBodies;
    std::vector<const GameObject*> m_bodyObjects;  // the objects of m_stepBodies, sorted
    std::vector<std::vector<std::size_t>> m_bodyEntries;
};

}  // namespace engine
