/*
 * Advances rigid bodies by one fixed step, turns collider overlaps into enter, stay and exit
 * callbacks, and answers ray, sphere and overlap queries. A step moves the bodies, takes a
 * snapshot of the world shapes, finds close pairs, pushes dynamic bodies out of each other and up
 * to the floor, then compares the remaining pairs with those of the last step. The stages refer to
 * each other by index into the body and entry lists, so their order is fixed. Queries bypass the
 * snapshot and ask the colliders for their shapes at call time. The static Physics functions
 * forward to the current engine's system.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Applied both to velocities and to the pushes of MoveBody, so neither motion nor overlap
// resolution shifts a body along a frozen world axis.
Vector3 WithoutFrozen(Vector3 v, RigidbodyConstraints constraints) {
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vector3 WithoutFrozenRotation(Vector3 w, RigidbodyConstraints constraints) {
    if (HasAny(constraints, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (HasAny(constraints, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

// A cheap test whether a ray can reach a box at all, before the exact shape test.
bool RayMeetsBounds(const geometry::Aabb& box, const Vector3& o, const Vector3& d, float maxDistance) {
    // Slab test: [enter, exit] is the part of the ray inside the slabs of the axes seen so far.
    // For a box spanning x 2..4 and a ray from 0 along +x it becomes 2..4; with a maxDistance of
    // 1, exit stays 1 and the box is rejected. Starting enter at 0 drops boxes behind the origin.
    float enter = 0, exit = maxDistance;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, so it is either within them all
        // along or misses; this also avoids dividing by zero.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lo[i] || os[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - os[i]) / ds[i], t2 = (hi[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

bool UnitDirection(const Vector3& direction, Vector3& unit) {
    float len = direction.Magnitude();
    // Written as a negation so that a NaN length fails too. An infinite length is refused because
    // dividing by it gives no direction.
    if (!(len > 1e-6f) || !std::isfinite(len)) return false;
    unit = direction / len;
    return true;
}

}  // namespace

// Creation order of both colliders, then the kind. PhysicsStep merges two lists sorted by this,
// and takes two pairs as the same when neither is less. As the kind counts, a pair whose collider
// becomes a trigger ends as a collision and begins as a trigger.
bool PhysicsSystem::Pair::operator<(const Pair& o) const {
    return std::tuple(a->creationIndex(), b->creationIndex(), kind) <
           std::tuple(o.a->creationIndex(), o.b->creationIndex(), o.kind);
}

void PhysicsSystem::Add(Collider& c) { m_colliders.Add(&c); }

// The collider leaves the list before its pairs end, and the exits are delivered within this call,
// not at the next step.
void PhysicsSystem::Remove(Collider& c) {
    m_colliders.Remove(&c);
    EndPairsOf(c);
}

// ---- the step ---------------------------------------------------------------------------------------------

void PhysicsSystem::PhysicsStep() {
    const float dt = float(Engine::Current().settings().fixedDeltaTime);

    // 1. Bodies move.
    m_stepBodies.clear();
    // A body's position in this list is its index for the rest of the step: Entry::body and
    // m_bodyEntries both use it.
    m_bodies.ForEach([&](Rigidbody& body) { m_stepBodies.push_back(&body); });
    for (Rigidbody* body : m_stepBodies) Integrate(*body, dt);

    // 2. Shapes where everything now is, in collider creation order. Most colliders of a level hold no body on
    // their object or above it: the objects of the bodies tell so without searching their components.
    m_bodyObjects.clear();
    for (const Rigidbody* body : m_stepBodies) m_bodyObjects.push_back(&body->gameObject());
    // Sorted by address, as the binary search below needs; the order has no other meaning.
    std::sort(m_bodyObjects.begin(), m_bodyObjects.end());
    const auto underABody = [&](const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (std::binary_search(m_bodyObjects.begin(), m_bodyObjects.end(), &t->gameObject())) return true;
        return false;
    };
    m_entries.clear();
    // Runs parallel to m_stepBodies: slot n lists the entries that move along with body n.
    m_bodyEntries.assign(m_stepBodies.size(), {});
    for (Collider* c : m_colliders.items()) {
        if (!c) continue;
        geometry::Shape shape = c->WorldShape();
        if (shape.empty) continue;
        int body = -1;
        if (Rigidbody* rb = underABody(*c) ? c->attachedRigidbody() : nullptr) {
            // The search relies on m_stepBodies being in ascending creation order. It yields the
            // first body not older than rb, hence the identity check after it; a body that is not
            // part of this step leaves the index at -1, and its collider then counts as immovable.
            auto it = std::lower_bound(m_stepBodies.begin(), m_stepBodies.end(), rb,
                                       [](const Rigidbody* x, const Rigidbody* y) {
                                           return x->creationIndex() < y->creationIndex();
                                       });
            if (it != m_stepBodies.end() && *it == rb) body = int(it - m_stepBodies.begin());
        }
        // A kinematic body keeps its index, so its velocity still counts in contacts, but it is
        // not pushed.
        bool dynamic = body >= 0 && !m_stepBodies[std::size_t(body)]->isKinematic;
        // The size before the push below is the index the new entry is about to get, so these two
        // lines must stay in this order.
        if (body >= 0) m_bodyEntries[std::size_t(body)].push_back(m_entries.size());
        m_entries.push_back({c, shape, body, dynamic});
    }

    // 3. Candidate pairs: sweep along x over the bounds grown by the contact skin.
    std::vector<std::size_t> order(m_entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Equal left edges fall back to the entry index, which keeps the order the same from run to
    // run.
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        float ax = m_entries[x].shape.bounds.min.x, bx = m_entries[y].shape.bounds.min.x;
        return ax != bx ? ax < bx : x < y;
    });
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
        const Entry& e = m_entries[order[oi]];
        // Only one box of the two is grown, so a gap of up to one skin width, not two, still makes
        // a candidate.
        const geometry::Aabb grown = e.shape.bounds.Inflated(kContactSkin);
        for (std::size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry& f = m_entries[order[oj]];
            // Entries are sorted by their left edge, so once one starts beyond the grown right
            // edge, the rest do too.
            if (f.shape.bounds.min.x > grown.max.x) break;
            if (!grown.Overlaps(f.shape.bounds)) continue;
            // Colliders of one object, or of one body, never pair up; otherwise a compound body
            // would push against itself.
            if (&e.collider->gameObject() == &f.collider->gameObject()) continue;
            if (e.body >= 0 && e.body == f.body) continue;
            // The smaller index goes first. Entries are in creation order, so a pair has the same
            // a and b in each step, which matching it with the last step depends on.
            candidates.emplace_back(std::min(order[oi], order[oj]), std::max(order[oi], order[oj]));
        }
    }
    std::sort(candidates.begin(), candidates.end());

    // 4. Dynamic bodies leave what they overlap, then the floor.
    Resolve(candidates);
    RestOnFloor();

    // 5. This step's overlaps, in pair order.
    std::vector<Pair> pairs;
    for (auto [i, j] : candidates) {
        const Entry& e = m_entries[i];
        const Entry& f = m_entries[j];
        const bool trigger = e.collider->isTrigger || f.collider->isTrigger;
        if (!trigger && !e.dynamic && !f.dynamic) continue;
        // Measured again because Resolve and RestOnFloor have moved shapes since the candidates
        // were found.
        geometry::Contact c = geometry::Between(e.shape, f.shape);
        // Resolve leaves bodies just touching, where rounding could flip the sign of the
        // separation from step to step. The skin keeps such a collision alive; a trigger has to be
        // really touched.
        if (c.separation > (trigger ? 0.0f : kContactSkin)) continue;
        Pair p;
        p.a = e.collider;
        p.b = f.collider;
        p.kind = trigger ? PairKind::Trigger : PairKind::Collision;
        p.contact = {c.point, c.normal};
        // A collider without a body counts as standing still.
        Vector3 va = e.body >= 0 ? m_stepBodies[std::size_t(e.body)]->velocity : Vector3::Zero();
        Vector3 vb = f.body >= 0 ? m_stepBodies[std::size_t(f.body)]->velocity : Vector3::Zero();
        p.relativeVelocity = va - vb;
        pairs.push_back(p);
    }
    std::sort(pairs.begin(), pairs.end());

    // 6. Against the last step: exits first, then enters and stays in pair order.
    std::erase_if(m_pairs, [](const Pair& p) { return !p.alive; });
    // Pending::pair is an index into `pairs`, which becomes an index into m_pairs once the list is
    // moved there below.
    std::vector<Pending> pending;
    std::size_t oldAt = 0;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        while (oldAt < m_pairs.size() && m_pairs[oldAt] < pairs[k]) ++oldAt;
        // Both lists are sorted, so one forward walk matches them. With old pairs (1,2), (3,4) and
        // new pairs (1,2), (2,5), the first continues, (2,5) enters, and (3,4) stays alive in the
        // old list and so exits.
        bool continuing = oldAt < m_pairs.size() && !(pairs[k] < m_pairs[oldAt]);
        Pair& now = pairs[k];
        if (continuing) {
            now.heardA = m_pairs[oldAt].heardA;
            now.heardB = m_pairs[oldAt].heardB;
            m_pairs[oldAt].alive = false;  // matched: not an exit
        }
        // What was heard carries over with a continuing pair. One that both sides know of yields a
        // stay if it is a trigger and nothing if it is a collision; one that is not known to both
        // is announced as an enter.
        const bool announced = now.heardA && now.heardB;
        if (now.kind == PairKind::Trigger && continuing && announced)
            pending.push_back({Callback::TriggerStay, k, {}, {}, {}, {}});
        else if (!continuing || !announced)
            pending.push_back({now.kind == PairKind::Trigger ? Callback::TriggerEnter : Callback::CollisionEnter, k,
                               {}, {}, now.contact, now.relativeVelocity});
    }
    // Exits hold their colliders by Ref instead of by index, because the old list they come from
    // is replaced before the dispatch.
    std::vector<Pending> exits;
    for (const Pair& old : m_pairs)
        if (old.alive && old.heardA && old.heardB)
            exits.push_back({old.kind == PairKind::Trigger ? Callback::TriggerExit : Callback::CollisionExit, 0,
                             Ref<Collider>(old.a), Ref<Collider>(old.b), {}, {}});
    exits.insert(exits.end(), pending.begin(), pending.end());
    // This has to come before Dispatch: the handlers' effects on pairs, such as a collider being
    // removed, must land in the new list.
    m_pairs = std::move(pairs);
    Dispatch(exits);
}

void PhysicsSystem::Integrate(Rigidbody& body, float dt) {
    // Taken and cleared before the kinematic check, so that acceleration given to a kinematic body
    // does not pile up and burst out when it turns dynamic.
    Vector3 acceleration = body.m_pendingAcceleration;
    body.m_pendingAcceleration = Vector3::Zero();
    if (body.isKinematic) return;
    Vector3 v = body.velocity + acceleration * dt;
    if (body.useGravity) v += gravity * dt;
    // Dividing instead of subtracting means that even a huge drag only brings the speed towards
    // zero and never reverses it. A speed of 10 with drag 1 and dt 0.02 becomes 10 / 1.02, about
    // 9.8.
    if (body.drag > 0) v *= 1.0f / (1.0f + body.drag * dt);
    v = WithoutFrozen(v, body.constraints);
    body.velocity = v;
    Transform& t = body.transform();
    // Uses the velocity just updated, so gravity acts on the position within the same step. A body
    // at rest leaves its transform untouched.
    if (v != Vector3::Zero()) t.SetPosition(t.position() + v * dt);
    Vector3 w = WithoutFrozenRotation(body.angularVelocity, body.constraints);
    body.angularVelocity = w;
    // The length of the angular velocity is the turn rate in degrees per second, its direction the
    // axis. Normalizing keeps rounding errors from building up over many steps.
    if (float degrees = w.Magnitude(); degrees > 0)
        t.SetRotation((Quaternion::AngleAxis(degrees * dt, w) * t.rotation()).Normalized());
}

// Moves the body and its snapshot shapes together, so that later pairs of the same step see the
// new place without the shapes being rebuilt. Changing the transform alone would leave m_entries
// out of date.
void PhysicsSystem::MoveBody(std::size_t bodyIndex, const Vector3& delta) {
    Rigidbody& body = *m_stepBodies[bodyIndex];
    Vector3 d = WithoutFrozen(delta, body.constraints);
    if (d == Vector3::Zero()) return;
    Transform& t = body.transform();
    t.SetPosition(t.position() + d);
    for (std::size_t e : m_bodyEntries[bodyIndex]) m_entries[e].shape.Translate(d);
}

void PhysicsSystem::Resolve(const std::vector<std::pair<std::size_t, std::size_t>>& candidates) {
    // Takes out only the part of the velocity that points into the other shape, so the body slides
    // on and does not bounce. With velocity (3, -4, 0) and outward (0, 1, 0), into is -4 and (3,
    // 0, 0) remains. A body already moving away keeps its speed.
    auto cancelInto = [&](int bodyIndex, const Vector3& outward) {
        Rigidbody& body = *m_stepBodies[std::size_t(bodyIndex)];
        float into = Vector3::Dot(body.velocity, outward);
        if (into < 0) body.velocity -= outward * into;
    };
    // Two passes settle a body wedged between two others well enough for a game that does not stack.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto [i, j] : candidates) {
            const Entry& e = m_entries[i];
            const Entry& f = m_entries[j];
            if (e.collider->isTrigger || f.collider->isTrigger || (!e.dynamic && !f.dynamic)) continue;
            // Earlier pushes in this loop may have separated the pair, and comparing the bounds is
            // cheaper than the exact test.
            if (!e.shape.bounds.Overlaps(f.shape.bounds)) continue;
            geometry::Contact c = geometry::Between(e.shape, f.shape);
            if (c.separation >= 0) continue;
            const float depth = -c.separation;
            const Vector3 n = c.normal;  // pushes e out of f
            // Two dynamic bodies share the way out whatever their mass: a depth of 0.2 moves each
            // by 0.1. Against anything else the dynamic one takes the full 0.2.
            if (e.dynamic && f.dynamic) {
                MoveBody(std::size_t(e.body), n * (depth * 0.5f));
                MoveBody(std::size_t(f.body), n * (-depth * 0.5f));
                cancelInto(e.body, n);
                cancelInto(f.body, -n);
            } else if (e.dynamic) {
                MoveBody(std::size_t(e.body), n * depth);
                cancelInto(e.body, n);
            } else {
                MoveBody(std::size_t(f.body), n * -depth);
                cancelInto(f.body, -n);
            }
        }
    }
}

void PhysicsSystem::RestOnFloor() {
    if (!floorEnabled) return;
    for (std::size_t b = 0; b < m_stepBodies.size(); ++b) {
        Rigidbody& body = *m_stepBodies[b];
        if (body.isKinematic) continue;
        // The object's own height counts only while no solid collider is found; the first one
        // replaces it, even if it is higher. Bottoms at 0.5 and -0.3 give -0.3, and with the floor
        // at 0 the body is lifted by 0.3.
        float lowest = body.position().y;
        bool solid = false;
        for (std::size_t e : m_bodyEntries[b]) {
            if (m_entries[e].collider->isTrigger) continue;
            float bottom = m_entries[e].shape.bounds.min.y;
            lowest = solid ? std::min(lowest, bottom) : bottom;
            solid = true;
        }
        if (lowest >= floorHeight) continue;
        // Runs after Resolve, so the floor has the last word on height. Only a downward speed is
        // cleared: a body on its way up keeps rising.
        MoveBody(b, {0, floorHeight - lowest, 0});
        if (!HasAny(body.constraints, RigidbodyConstraints::FreezePositionY) && body.velocity.y < 0)
            body.velocity.y = 0;
    }
}

// ---- callbacks --------------------------------------------------------------------------------------------

void PhysicsSystem::Dispatch(std::vector<Pending>& pending) {
    // Counts nested dispatches. A handler that removes a collider gets into EndPairsOf while the
    // indexes in `pending` are still in use, so dead pairs are only marked, and the outermost
    // level erases them.
    ++m_dispatching;
    for (Pending& p : pending) {
        switch (p.callback) {
            case Callback::TriggerExit:
            case Callback::CollisionExit:
                // Tested before each delivery, since the handlers of the first side may do away
                // with either collider.
                if (p.a && p.b) Deliver(p.callback, *p.a, *p.b, nullptr, {});
                if (p.a && p.b) Deliver(p.callback, *p.b, *p.a, nullptr, {});
                break;
            case Callback::TriggerEnter:
            case Callback::CollisionEnter:
            case Callback::TriggerStay: {
                // A handler may end the pair (switch a collider off): each side hears of it only while it lasts,
                // and one that heard the enter hears the exit.
                if (!m_pairs[p.pair].alive) break;
                Collider* a = m_pairs[p.pair].a;
                Collider* b = m_pairs[p.pair].b;
                // The contact normal points from b towards a, the way a is pushed out; b gets it
                // reversed, as it does the relative velocity.
                ContactPoint towardA = p.contact;
                ContactPoint towardB{p.contact.point, -p.contact.normal};
                // Marked before the call, not after it: if this handler ends the pair, EndPairsOf
                // finds heardA set and heardB clear, so a gets its exit and b hears nothing at
                // all.
                m_pairs[p.pair].heardA = true;
                Deliver(p.callback, *a, *b, &towardA, p.relativeVelocity);
                if (!m_pairs[p.pair].alive) break;
                m_pairs[p.pair].heardB = true;
                Deliver(p.callback, *b, *a, &towardB, -p.relativeVelocity);
                break;
            }
        }
    }
    if (--m_dispatching == 0) std::erase_if(m_pairs, [](const Pair& p) { return !p.alive; });
}

void PhysicsSystem::Deliver(Callback callback, Collider& self, Collider& other, const ContactPoint* contact,
                            const Vector3& relativeVelocity) {
    Collision collision;
    // Trigger callbacks receive just the other collider, so the Collision is filled for collisions
    // alone. On an exit there is no contact and its list stays empty.
    if (callback == Callback::CollisionEnter || callback == Callback::CollisionExit) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.relativeVelocity = relativeVelocity;
        if (contact) collision.contacts.push_back(*contact);
    }
    // The size is read anew on each round because a handler may add or remove components, and the
    // rest are passed over once a handler has switched the object off or asked for its
    // destruction.
    auto send = [&](GameObject& object) {
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            if (!object.activeInHierarchy() || object.IsDestroyRequested()) return;
            Component& c = *object.components()[i];
            switch (callback) {
                case Callback::TriggerEnter: c.OnTriggerEnter(other); break;
                case Callback::TriggerStay: c.OnTriggerStay(other); break;
                case Callback::TriggerExit: c.OnTriggerExit(other); break;
                case Callback::CollisionEnter: c.OnCollisionEnter(collision); break;
                case Callback::CollisionExit: c.OnCollisionExit(collision); break;
            }
        }
    };
    GameObject& object = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    // A collider on a child object reports to the child first and then to the object of its body.
    // When both are the same object, null here prevents a second delivery.
    GameObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
    send(object);
    if (bodyObject) send(*bodyObject);
}

void PhysicsSystem::EndPairsOf(Collider& c) {
    ++m_dispatching;
    for (std::size_t k = 0; k < m_pairs.size(); ++k) {
        Pair& p = m_pairs[k];
        if (!p.alive || (p.a != &c && p.b != &c)) continue;
        // Cleared before any handler runs, so that a nested call, say one removing the other
        // collider, skips this pair and no exit is sent twice.
        p.alive = false;
        Callback exit = p.kind == PairKind::Trigger ? Callback::TriggerExit : Callback::CollisionExit;
        Collider* a = p.a;
        Collider* b = p.b;
        // Only a side that was told of the enter is told of the exit. The flags are copied along
        // with the pointers so that nothing is read from the pair after a handler has run.
        const bool tellA = p.heardA, tellB = p.heardB;
        if (tellA) Deliver(exit, *a, *b, nullptr, {});
        if (tellB) Deliver(exit, *b, *a, nullptr, {});
    }
    if (--m_dispatching == 0) std::erase_if(m_pairs, [](const Pair& p) { return !p.alive; });
}

// ---- queries ------------------------------------------------------------------------------------------------

bool PhysicsSystem::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    // The layer mask applies to triggers and solid colliders alike; the trigger setting can only
    // narrow the result further.
    if (!LayerMask::Contains(layerMask, c.gameObject().layer())) return false;
    if (!c.isTrigger) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: return queriesHitTriggers;
    }
    return true;
}

// The closest hit among the colliders a query accepts. `cast` tests one shape within `reach`, which shrinks to
// the best hit so far, so that later shapes beyond it are rejected by their bounds alone.
template <class Cast>
bool PhysicsSystem::NearestHit(float maxDistance, int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                               Cast&& cast) const {
    bool found = false;
    RaycastHit best;
    // Doubles as the reach of the first cast, which is why `found`, not the distance, tells
    // whether there is a hit.
    best.distance = maxDistance;
    for (Collider* c : m_colliders.items()) {
        if (!c || !Accepts(*c, layerMask, triggers)) continue;
        geometry::Shape shape = c->WorldShape();
        if (shape.empty) continue;
        geometry::Hit h;
        if (!cast(shape, best.distance, h)) continue;
        // On equal distances the earlier collider stays, which gives ties to the older one.
        // Without `found`, a first hit at exactly maxDistance would be lost.
        if (found && h.distance >= best.distance) continue;
        found = true;
        best = {c, h.point, h.normal, h.distance};
    }
    // A miss leaves the caller's hit as it was, and null is fine for callers that want only the
    // yes or no.
    if (found && hit) *hit = best;
    return found;
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                            int layerMask, QueryTriggerInteraction triggers) const {
    Vector3 d;
    // A negative or NaN distance finds nothing, while infinity is allowed.
    if (!UnitDirection(direction, d) || !(maxDistance >= 0)) return false;
    return NearestHit(maxDistance, layerMask, triggers, hit,
                      [&](const geometry::Shape& shape, float reach, geometry::Hit& h) {
                          // The bounds go first because they are cheap. A collider holding the
                          // origin must then be left out, as geometry::Raycast expects an origin
                          // outside the shape.
                          if (!RayMeetsBounds(shape.bounds, origin, d, reach)) return false;
                          if (geometry::Contains(shape, origin)) return false;
                          return geometry::Raycast(shape, origin, d, reach, h);
                      });
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    Vector3 d;
    if (!UnitDirection(direction, d) || !(maxDistance >= 0)) return hits;
    for (Collider* c : m_colliders.items()) {
        if (!c || !Accepts(*c, layerMask, triggers)) continue;
        geometry::Shape shape = c->WorldShape();
        // Each collider is tested over the full distance, unlike in NearestHit, since a near hit
        // does not hide the ones behind it.
        if (shape.empty || !RayMeetsBounds(shape.bounds, origin, d, maxDistance)) continue;
        if (geometry::Contains(shape, origin)) continue;
        geometry::Hit h;
        if (geometry::Raycast(shape, origin, d, maxDistance, h)) hits.push_back({c, h.point, h.normal, h.distance});
    }
    // A stable sort keeps hits at equal distance in creation order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool PhysicsSystem::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    // Without a positive radius, NaN included, the sweep is a plain raycast.
    if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    Vector3 d;
    if (!UnitDirection(direction, d) || !(maxDistance >= 0)) return false;
    const geometry::Shape start = geometry::MakeRounded(origin, origin, radius);
    return NearestHit(maxDistance, layerMask, triggers, hit,
                      [&](const geometry::Shape& shape, float reach, geometry::Hit& h) {
                          // Growing the bounds by the radius reduces the sweep to a ray along the
                          // centre's path. With radius 0.5 and a box top at 1, a path at height
                          // 1.3 lies under the grown top of 1.5 and goes on to the exact test.
                          if (!RayMeetsBounds(shape.bounds.Inflated(radius), origin, d, reach)) return false;
                          // Colliders touched or overlapped at the start are skipped, since
                          // geometry::SphereCast requires a start clear of the shape.
                          if (geometry::Between(start, shape).separation <= 0) return false;
                          return geometry::SphereCast(shape, origin, radius, d, reach, h);
                      });
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) const {
    std::vector<Collider*> found;
    if (!(radius >= 0)) return found;
    const geometry::Shape probe = geometry::MakeRounded(position, position, radius);
    for (Collider* c : m_colliders.items()) {
        if (!c || !Accepts(*c, layerMask, triggers)) continue;
        geometry::Shape shape = c->WorldShape();
        if (shape.empty || !probe.bounds.Overlaps(shape.bounds)) continue;
        // Zero counts, so a collider that merely touches the sphere is included.
        if (geometry::Between(probe, shape).separation <= 0) found.push_back(c);
    }
    return found;
}

// ---- the facade -----------------------------------------------------------------------------------------------

namespace {
// Looked up on each call, so the facade keeps no pointer that could outlast a change of engine.
PhysicsSystem& Current() { return Engine::Current().System<PhysicsSystem>(); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The span serves as both direction and reach: from (0, 0, 0) to (0, 0, 5) the ray runs 5
    // units along z. If start and end coincide there is no direction, and the result is false.
    Vector3 span = end - start;
    return Current().Raycast(start, span, &hit, span.Magnitude(), layerMask, triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 span = end - start;
    return Current().Raycast(start, span, nullptr, span.Magnitude(), layerMask, triggers);
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(position, radius, layerMask, triggers);
}
Vector3 Physics::gravity() { return Current().gravity; }
void Physics::SetGravity(const Vector3& g) { Current().gravity = g; }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }
// The height is stored even when the floor is switched off, and leaving it out sets it back to 0.
// The next RestOnFloor uses the new values.
void Physics::SetFloor(bool enabled, float height) {
    Current().floorEnabled = enabled;
    Current().floorHeight = height;
}

}  // namespace engine
