#include "platform/navigation/NavMeshAgent.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

namespace {

constexpr int kMaxPath = 256;     // polygons of a corridor
constexpr int kMaxCorners = 32;   // corners looked ahead; beyond them the rest is measured straight
constexpr float kMoved = 1e-3f;   // planar metres: a larger difference is a move made by someone else
constexpr float kSyncEvery = 1;   // metres walked along the corners between updates of the corridor
constexpr float kSameRefusal = 1;          // metres: a refused destination this near a warned one is not warned of
constexpr std::size_t kRefusalsKept = 8;   // enough for an agent's homes and patrol ends

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

struct Point {
    float v[3];
    explicit Point(const Vector3& p) : v{p.x, p.y, p.z} {}
};

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// An upright rotation turned about the vertical towards a level direction by at most `maxDegrees`: what
// RotateTowards(rotation, LookRotation(direction), maxDegrees) gives for it, without the trigonometry of the
// general case (every turning agent asks this each step).
Quaternion TurnAboutTheVertical(const Quaternion& rotation, const Vector3& direction, float maxDegrees) {
    const float norm = std::sqrt(rotation.y * rotation.y + rotation.w * rotation.w);
    const float y = rotation.y / norm, w = rotation.w / norm;
    const float fx = 2 * w * y, fz = w * w - y * y;  // where it faces now
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const float dx = direction.x / length, dz = direction.z / length;
    const float half = std::min(maxDegrees, 180.0f) * (3.14159265f / 360);
    if (fx * dx + fz * dz >= std::cos(2 * half)) {
        // Within reach: the rotation that faces the direction, half-way between forward and it.
        const float n = std::sqrt(dx * dx + (1 + dz) * (1 + dz));
        return n < 1e-6f ? Quaternion{0, 1, 0, 0} : Quaternion{0, dx / n, 0, (1 + dz) / n};
    }
    // The sine of the angle from where it faces to the direction gives the side to turn to.
    const float side = fz * dx - fx * dz >= 0 ? 1.0f : -1.0f;
    const float s = side * std::sin(half), c = std::cos(half);
    return {0, c * y + s * w, 0, c * w - s * y};
}

}  // namespace

struct NavMeshAgent::Corridor {
    dtPathCorridor path;
    std::vector<Vector3> corners;  // ahead of the position; corners[next] is the next one
    std::size_t next = 0;
    bool reachesEnd = false;       // the corners run to the end of the path
    float remaining = 0;
    Vector3 placed;                // where the agent last put its object
    bool stale = true;             // the corners must be found again
    bool sameBeyond = false;       // the corridor beyond the next corner is the one the corners were found in
    // Where the agent is on the mesh. A walk along the corners stays inside the corridor, so the corridor is
    // told of it only now and then (its polygons are what a step costs most): `lagging` until then.
    Vector3 here;
    bool lagging = false;
    float sinceSync = 0;
    dtLocalBoundary walls;         // the mesh's edges round the agent, for turning aside without walking into them
    bool wallsFound = false;
    Vector3 wallsAt;
    dtNavMeshQuery* query = nullptr;
    const dtQueryFilter* filter = nullptr;

    Corridor() { path.init(kMaxPath); }
    Vector3 end() const { return ToVector(path.getTarget()); }
    // Brings the corridor to where the agent is; false when an edge held it short of there.
    bool Sync() {
        if (!lagging) return true;
        lagging = false;
        sinceSync = 0;
        path.movePosition(Point(here).v, query, filter);
        const Vector3 reached = ToVector(path.getPos());
        const bool held = Vector3::PlanarDistance(reached, here) > kMoved;
        here = reached;
        return !held;
    }
    // The planar length from `from` through the corners left to the end of the path.
    float Measure(const Vector3& from) const {
        float length = 0;
        Vector3 at = from;
        for (std::size_t i = next; i < corners.size(); ++i) {
            length += Vector3::PlanarDistance(at, corners[i]);
            at = corners[i];
        }
        if (!reachesEnd) length += Vector3::PlanarDistance(at, end());
        return length;
    }
};

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent.SetDestination: the agent on ", name(), " is not enabled on an active object");
        return false;
    }
    NavigationSystem& navigation = Engine::Current().System<NavigationSystem>();
    const NavMesh* mesh = navigation.mesh();
    OnMesh end;
    if (mesh && !mesh->NearestPoint(target, &end.point, &end.polygon)) {
        WarnRefused(target, navigation.meshVersion());
        return false;
    }
    const Vector3 previous = m_requested;
    m_requested = target;
    // A destination that moved a little (a chased target) moves the end of the corridor; others are planned anew.
    if (mesh && m_hasPath && m_onMesh && !m_partial && m_meshVersion == navigation.meshVersion() &&
        Vector3::PlanarDistance(previous, target) < 1.0f) {
        Corridor& c = *m_corridor;
        c.path.moveTargetPosition(Point(end.point).v, c.query, c.filter);
        c.sameBeyond = false;
        if (Vector3::PlanarDistance(c.end(), end.point) < kMoved) {
            m_destination = end.point;
            c.stale = true;
            return true;
        }
    }
    m_hasPath = true;
    Plan(navigation, transform().position(), mesh ? &end : nullptr);
    return true;
}

void NavMeshAgent::WarnRefused(const Vector3& target, std::uint64_t meshVersion) {
    if (m_refusedOn != meshVersion) {
        m_refused.clear();
        m_refusedOn = meshVersion;
    }
    for (Vector3& refused : m_refused)
        if (Vector3::Distance(refused, target) <= kSameRefusal) {
            refused = target;  // a drifting target stays one refusal
            return;
        }
    if (m_refused.size() == kRefusalsKept) m_refused.erase(m_refused.begin());
    m_refused.push_back(target);
    Log::Warning("NavMeshAgent.SetDestination: the destination ", target.x, ", ", target.y, ", ", target.z, " of ",
                 name(), " is not near the navigation mesh");
}

void NavMeshAgent::Plan(NavigationSystem& navigation, const Vector3& from, const OnMesh* known) {
    const NavMesh* mesh = navigation.mesh();
    m_meshVersion = navigation.meshVersion();
    m_destination = m_requested;
    m_partial = false;
    if (!mesh) return WalkStraight("there is no navigation mesh in its scenes");
    Vector3 start, end;
    dtPolyRef startPolygon = 0, endPolygon = 0;
    if (!mesh->NearestPoint(from, &start, &startPolygon)) return WalkStraight("it stands off the navigation mesh");
    if (known) {
        end = known->point;
        endPolygon = known->polygon;
    } else if (!mesh->NearestPoint(m_requested, &end, &endPolygon)) {
        // Only a new mesh can take the destination away: nothing to walk to.
        m_hasPath = false;
        Stand();
        return;
    }
    dtNavMeshQuery* query = mesh->query();
    std::array<dtPolyRef, kMaxPath> polygons;
    int count = 0;
    const dtStatus status = query->findPath(startPolygon, endPolygon, Point(start).v, Point(end).v, mesh->filter(),
                                            polygons.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return WalkStraight("no path was found on the navigation mesh");
    if (!m_corridor) m_corridor = std::make_unique<Corridor>();
    Corridor& c = *m_corridor;
    c.query = query;
    c.filter = mesh->filter();
    Point target(end);
    m_partial = polygons[std::size_t(count - 1)] != endPolygon;
    if (m_partial) query->closestPointOnPoly(polygons[std::size_t(count - 1)], Point(end).v, target.v, nullptr);
    c.path.reset(startPolygon, Point(start).v);
    c.path.setCorridor(target.v, polygons.data(), count);
    c.sameBeyond = false;
    c.here = start;
    c.lagging = false;
    c.wallsFound = false;
    c.placed = from;
    m_destination = end;
    m_onMesh = true;
    FindCorners();
}

void NavMeshAgent::WalkStraight(const char* reason) {
    m_onMesh = false;
    if (m_warned) return;
    m_warned = true;
    Log::Warning("NavMeshAgent on ", name(), ": ", reason, "; it walks straight lines");
}

void NavMeshAgent::FindCorners() {
    Corridor& c = *m_corridor;
    c.Sync();
    float points[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polygons[kMaxCorners];
    // Beyond its first corner a path does not depend on where it starts: while the way from here still turns
    // at the next corner found before, the corners after it are kept, and only the way to it is looked for
    // (an agent pushed aside, or turned aside by others, asks this every step; the whole path costs a walk
    // through every polygon of the corridor).
    if (c.sameBeyond && c.next + 1 < c.corners.size()) {
        const int first = c.path.findCorners(points, flags, polygons, 2, c.query, c.filter);
        if (first == 1 && !(flags[0] & DT_STRAIGHTPATH_END) && ToVector(points) == c.corners[c.next]) {
            c.corners.erase(c.corners.begin(), c.corners.begin() + std::ptrdiff_t(c.next));
            c.next = 0;
            c.remaining = c.Measure(c.here);
            c.stale = false;
            return;
        }
    }
    const int n = c.path.findCorners(points, flags, polygons, kMaxCorners, c.query, c.filter);
    c.sameBeyond = true;
    c.corners.clear();
    for (int i = 0; i < n; ++i) c.corners.push_back(ToVector(points + i * 3));
    c.next = 0;
    c.reachesEnd = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    c.remaining = c.Measure(c.here);
    c.stale = false;
}

void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_partial = false;
    Stand();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!m_hasPath) return NavMeshPathStatus::PathInvalid;
    return m_partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!m_hasPath) return 0;
    if (m_onMesh) return m_corridor->remaining;
    return Vector3::PlanarDistance(transform().position(), m_destination);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!m_hasPath) return transform().position();
    if (!m_onMesh) return m_destination;
    const Corridor& c = *m_corridor;
    return c.next < c.corners.size() ? c.corners[c.next] : c.end();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    Stand();
    NavigationSystem& navigation = Engine::Current().System<NavigationSystem>();
    const NavMesh* mesh = navigation.mesh();
    if (m_hasPath) Plan(navigation, position);
    Vector3 onMesh;
    return !mesh || (mesh->NearestPoint(position, &onMesh) && Vector3::PlanarDistance(onMesh, position) <= radius);
}

void NavMeshAgent::OnEnable() { Engine::Current().System<NavigationSystem>().Add(*this); }

void NavMeshAgent::OnDisable() {
    Stand();
    if (auto* system = Engine::Current().FindSystem<NavigationSystem>()) system->Remove(*this);
}

void NavMeshAgent::Stand() {
    m_currentSpeed = 0;
    m_velocity = Vector3::Zero();
}

float NavMeshAgent::WantedSpeed(float left) const {
    // Braking so as to come to rest at the stopping point: v^2 = 2 a d.
    if (acceleration > 0 && autoBraking) return std::min(speed, std::sqrt(2 * acceleration * left));
    return speed;
}

float NavMeshAgent::NextSpeed(float left, float deltaTime) {
    const float wanted = WantedSpeed(left);
    if (acceleration > 0)
        m_currentSpeed = m_currentSpeed < wanted ? std::min(wanted, m_currentSpeed + acceleration * deltaTime) : wanted;
    else
        m_currentSpeed = wanted;
    return m_currentSpeed;
}

void NavMeshAgent::Face(const Vector3& direction, float deltaTime) {
    if (!updateRotation || !(angularSpeed > 0) || direction.SqrMagnitude() < 1e-12f) return;
    Transform& t = transform();
    // Already facing that way (within a few hundredths of a degree): the turn would change nothing.
    if (Vector3::Dot(t.rotation() * Vector3::Forward(), direction) > 0.9999999f * direction.Magnitude()) return;
    const Quaternion now = t.rotation();
    if (direction.y == 0 && now.x * now.x + now.z * now.z < 1e-12f) {
        t.SetRotation(TurnAboutTheVertical(now, direction, angularSpeed * deltaTime));
        return;
    }
    t.SetRotation(
        Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(direction), angularSpeed * deltaTime));
}

void NavMeshAgent::Advance(float deltaTime) {
    Prepare(deltaTime);
    if (m_step.walks) Move(m_step.desired, deltaTime);
}

void NavMeshAgent::Prepare(float deltaTime) {
    m_step = {};
    if (!(deltaTime > 0)) return;
    if (m_hasPath) {
        NavigationSystem* navigation = Engine::Current().FindSystem<NavigationSystem>();
        if (navigation && m_meshVersion != navigation->meshVersion()) Plan(*navigation, transform().position());
    }
    if (!m_hasPath || !m_onMesh) return StepStraight(deltaTime);

    const Vector3 position = transform().position();
    Corridor& c = *m_corridor;
    // Moves made by others: the corridor follows the object; a move that left the corridor finds a new one.
    if (Vector3::PlanarDistance(position, c.placed) > kMoved) {
        c.Sync();
        c.path.movePosition(Point({position.x, c.here.y, position.z}).v, c.query, c.filter);
        c.here = ToVector(c.path.getPos());
        if (Vector3::PlanarDistance(c.here, position) > kMoved) {
            Plan(*Engine::Current().FindSystem<NavigationSystem>(), position);
            if (!m_hasPath) return Stand();
            if (!m_onMesh) return StepStraight(deltaTime);
        }
        c.placed = position;
        c.stale = true;
    }
    if (c.stale) FindCorners();

    const float left = c.remaining - std::max(stoppingDistance, 0.0f);
    if (isStopped || !(left > 0) || !(speed > 0)) return Stand();
    const Vector3 next = c.next < c.corners.size() ? c.corners[c.next] : c.end();
    Vector3 heading = Flat(next - c.here);
    const float length = heading.Magnitude();
    heading = length > 1e-6f ? heading / length : Vector3::Zero();
    m_step.walks = true;
    m_step.left = left;
    m_step.desired = heading * WantedSpeed(left);
    m_step.speed = NextSpeed(left, deltaTime);
}

void NavMeshAgent::Move(const Vector3& velocity, float deltaTime) {
    Transform& t = transform();
    const Vector3 position = t.position();
    Corridor& c = *m_corridor;
    const Vector3 start = c.here;
    const float chosen = Flat(velocity).Magnitude();
    Vector3 heading = chosen > 1e-6f ? Flat(velocity) / chosen : Vector3::Zero();
    // The speed chosen, no faster than the agent has sped up to.
    const float speedNow = std::min(chosen, m_step.speed);
    float step = std::min(speedNow * deltaTime, m_step.left);
    Vector3 at = start;
    const float turn = Vector3::Dot(heading, Flat(m_step.desired)) - Flat(m_step.desired).Magnitude();
    if (std::abs(turn) < 1e-4f * std::max(1.0f, speedNow)) {
        // Along the corners: the straightened path stays inside the corridor, so the walk needs no other check.
        while (step > 0) {
            const Vector3 corner = c.next < c.corners.size() ? c.corners[c.next] : c.end();
            const Vector3 offset = Flat(corner - at);
            const float length = offset.Magnitude();
            if (length > step) {
                at = at + offset * (step / length);
                at.y = corner.y;
                break;
            }
            step -= length;
            at = corner;
            if (c.next >= c.corners.size()) break;
            ++c.next;
        }
        c.here = at;
        c.lagging = true;
        c.sinceSync += speedNow * deltaTime;
        if (c.sinceSync > kSyncEvery && !c.Sync()) c.stale = true;  // held at an edge: look again
    } else {
        // Turned aside by the avoidance of other agents: off the corners, so the mesh's edges hold it and the
        // corners are looked for again.
        c.here = start + heading * step;
        c.lagging = true;
        c.Sync();
        c.stale = true;
    }
    if (c.next >= c.corners.size() && !c.reachesEnd) c.stale = true;  // past the corners looked ahead
    const Vector3 reached = c.here;

    t.SetPosition({reached.x, position.y, reached.z});
    c.placed = t.position();
    c.remaining = c.Measure(reached);
    m_velocity = Flat(reached - start) / deltaTime;
    // Avoidance and edges slow it: it speeds up again from what it made.
    m_currentSpeed = std::min(m_currentSpeed, m_velocity.Magnitude());
    Face(heading, deltaTime);
}

void NavMeshAgent::StepStraight(float deltaTime) {
    Transform& t = transform();
    const Vector3 position = t.position();
    const Vector3 offset = Flat(m_destination - position);
    const float distance = offset.Magnitude();
    const float left = distance - std::max(stoppingDistance, 0.0f);
    if (isStopped || !m_hasPath || !(left > 0) || !(speed > 0)) return Stand();
    const float step = std::min(NextSpeed(left, deltaTime) * deltaTime, left);
    const Vector3 direction = offset / distance;
    t.SetPosition(position + direction * step);
    m_velocity = direction * (step / deltaTime);
    Face(direction, deltaTime);
}

const dtLocalBoundary& NavMeshAgent::Walls(float reach) {
    Corridor& c = *m_corridor;
    c.Sync();
    const Vector3 at = c.here;
    // Found again once the agent has moved a quarter of the reach, as Detour's crowd does. Their polygons stay
    // valid meanwhile: a new mesh plans the corridor anew, which forgets them.
    if (!c.wallsFound || Vector3::PlanarDistance(at, c.wallsAt) > reach * 0.25f) {
        c.walls.update(c.path.getFirstPoly(), Point(at).v, reach, c.query, c.filter);
        c.wallsFound = true;
        c.wallsAt = at;
    }
    return c.walls;
}

void NavMeshAgent::Shift(const Vector3& delta) {
    Corridor& c = *m_corridor;
    Transform& t = transform();
    c.Sync();
    c.path.movePosition(Point(c.here + Flat(delta)).v, c.query, c.filter);
    c.here = ToVector(c.path.getPos());
    const Vector3 reached = c.here;
    t.SetPosition({reached.x, t.position().y, reached.z});
    c.placed = t.position();
    // From the new place the way to the kept corners may cut an edge: they are looked for again.
    c.stale = true;
}

}  // namespace engine
