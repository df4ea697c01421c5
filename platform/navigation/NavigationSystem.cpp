#include "platform/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

namespace {

constexpr int kMaxNeighbours = 4;
constexpr int kMaxWalls = 8;
constexpr float kNeighbourReach = 6;  // in agent radii: how far an agent looks out for others
constexpr float kThreatSeconds = 1.0f;  // how soon a contact must come for an agent to turn aside

// Detour's adaptive sampling at its low setting: a few candidate velocities round the desired one, scored by
// the time to the first contact, the change from the current velocity and a bias to one side, so that agents
// meeting head on pass each other. `rings` of candidates: two where a neighbour is close, whose slower ring
// lets an agent give way; one where the others are still far, which only has to choose the side to pass on.
dtObstacleAvoidanceParams AvoidanceParams(unsigned char rings) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = rings;
    p.adaptiveDepth = 1;
    return p;
}

struct Point {
    float v[3];
    explicit Point(const Vector3& p) : v{p.x, p.y, p.z} {}
};

}  // namespace

NavigationSystem::NavigationSystem() : m_avoidance(dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery) {
    m_avoidance->init(kMaxNeighbours, kMaxWalls);
}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::SetSettings(const NavMeshSettings& settings) {
    m_settings = settings;
    m_geometry = 0;
    m_stale = true;
}

void NavigationSystem::Bake() {
    m_stale = false;
    const NavMeshGeometry geometry = CollectStaticGeometry(Engine::Current(), m_settings);
    const std::uint64_t fingerprint = geometry.empty() ? 1 : geometry.Fingerprint();
    if (fingerprint == m_geometry) return;
    m_geometry = fingerprint;
    m_mesh = geometry.empty() ? nullptr : NavMesh::Bake(geometry, m_settings);
    ++m_version;
}

const NavMesh* NavigationSystem::mesh() {
    if (m_stale) Bake();
    return m_mesh.get();
}

bool NavigationSystem::SamplePosition(const Vector3& point, Vector3* onMesh) {
    const NavMesh* navMesh = mesh();
    return navMesh && navMesh->NearestPoint(point, onMesh);
}

void NavigationSystem::Animate() {
    if (m_stale) Bake();
    const float dt = Engine::Current().clocks().deltaTime;
    if (!(dt > 0)) return;
    ++m_steps;
    m_agents.ForEach([&](NavMeshAgent& agent) { agent.Prepare(dt); });

    // The agents on the mesh, in creation order, and the same sorted along x for finding neighbours.
    m_bodies.clear();
    for (NavMeshAgent* agent : m_agents.items())
        if (agent && agent->m_onMesh)
            m_bodies.push_back({agent, agent->transform().position(), agent->radius, agent->velocity(),
                                agent->m_step.desired, agent->m_step.walks, {}});
    m_byX.resize(m_bodies.size());
    for (std::size_t i = 0; i < m_bodies.size(); ++i) m_byX[i] = {m_bodies[i].at.x, m_bodies[i].at.z, i};
    std::sort(m_byX.begin(), m_byX.end(),
              [](const Place& a, const Place& b) { return a.x != b.x ? a.x < b.x : a.body < b.body; });
    m_rank.resize(m_bodies.size());
    for (std::size_t r = 0; r < m_byX.size(); ++r) m_rank[m_byX[r].body] = r;

    // Every velocity is chosen from where all agents stand before any moves, so the order does not matter.
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        if (m_bodies[i].walking) m_bodies[i].velocity = Avoid(i);
    for (Body& body : m_bodies) {
        if (!body.walking) continue;
        body.agent->Move(body.velocity, dt);
        body.at = body.agent->transform().position();
    }
    Separate();
}

Vector3 NavigationSystem::Avoid(std::size_t index) {
    Body& self = m_bodies[index];
    NavMeshAgent& agent = *self.agent;
    const float reach = self.radius * kNeighbourReach;
    // The nearest few within reach, found in the window of x around the agent.
    std::pair<float, std::size_t> near[kMaxNeighbours];
    int count = 0;
    auto consider = [&](const Place& place) {
        const std::size_t other = place.body;
        const float dx = place.x - self.at.x, dz = place.z - self.at.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 > reach * reach) return;
        if (count == kMaxNeighbours && !(std::pair{d2, other} < near[count - 1])) return;
        // Kept sorted by distance (then index) as it fills.
        int at = count < kMaxNeighbours ? count++ : count - 1;
        for (; at > 0 && std::pair{d2, other} < near[at - 1]; --at) near[at] = near[at - 1];
        near[at] = {d2, other};
    };
    const std::size_t rank = m_rank[index];
    for (std::size_t r = rank; r-- > 0 && self.at.x - m_byX[r].x <= reach;) consider(m_byX[r]);
    for (std::size_t r = rank + 1; r < m_byX.size() && m_byX[r].x - self.at.x <= reach; ++r) consider(m_byX[r]);
    // Sampling velocities is the dear part: only for an agent that would touch a neighbour soon.
    auto threatens = [&](const Body& b) {
        const float room = self.radius + b.radius + 0.1f;
        const float px = b.at.x - self.at.x, pz = b.at.z - self.at.z;
        const float vx = self.desired.x - b.current.x, vz = self.desired.z - b.current.z;
        const float v2 = vx * vx + vz * vz;
        const float t = v2 > 1e-8f ? std::clamp((px * vx + pz * vz) / v2, 0.0f, kThreatSeconds) : 0.0f;
        const float cx = px - vx * t, cz = pz - vz * t;
        return cx * cx + cz * cz < room * room;
    };
    bool threat = false;
    for (int i = 0; i < count && !threat; ++i) threat = threatens(m_bodies[near[i].second]);
    if (!threat) return self.desired;
    // Sampled every other step (agents take turns by creation order); in between the velocity chosen in the
    // step before holds, which halves the cost of a crowd and is not seen in how agents pass each other.
    if ((m_steps + agent.creationIndex()) % 2 == 1 && agent.m_asideStep + 1 == m_steps) {
        agent.m_asideStep = m_steps;
        return agent.m_aside;
    }

    m_avoidance->reset();
    for (int i = 0; i < count; ++i) {
        const Body& b = m_bodies[near[i].second];
        m_avoidance->addCircle(Point(b.at).v, b.radius, Point(b.current).v, Point(b.desired).v);
    }
    const Point at(self.at);
    const dtLocalBoundary& walls = agent.Walls(reach);
    for (int i = 0; i < walls.getSegmentCount(); ++i) {
        const float* segment = walls.getSegment(i);
        if (dtTriArea2D(at.v, segment, segment + 3) < 0) continue;  // an edge the agent stands behind
        m_avoidance->addSegment(segment, segment + 3);
    }
    // Far: more than the agent's own radius of room between it and its nearest neighbour.
    const float roomy = 2 * self.radius + m_bodies[near[0].second].radius;
    static const dtObstacleAvoidanceParams closeBy = AvoidanceParams(2), farOff = AvoidanceParams(1);
    float chosen[3];
    m_avoidance->sampleVelocityAdaptive(Point(self.at).v, self.radius, agent.speed, Point(self.current).v,
                                        Point(self.desired).v, chosen,
                                        near[0].first > roomy * roomy ? &farOff : &closeBy);
    agent.m_aside = {chosen[0], 0, chosen[2]};
    agent.m_asideStep = m_steps;
    return agent.m_aside;
}

void NavigationSystem::Separate() {
    float widest = 0;
    for (const Body& body : m_bodies) widest = std::max(widest, body.radius);
    // Pairs found along x, in the order of before the moves: a step is far shorter than the window's margin.
    // A pushed agent's new place counts for the pairs after it.
    for (std::size_t r = 0; r < m_byX.size(); ++r) {
        for (std::size_t q = r + 1; q < m_byX.size(); ++q) {
            Body& a = m_bodies[m_byX[r].body];
            Body& b = m_bodies[m_byX[q].body];
            if (b.at.x - a.at.x > 4 * widest) break;
            const float room = a.radius + b.radius;
            if (!a.walking && !b.walking) continue;
            Vector3 apart = b.at - a.at;
            apart.y = 0;
            const float distance = apart.Magnitude();
            if (distance >= room) continue;
            // Agents on one spot part along x, the later one to +x, so that the result is the same every run.
            const Vector3 direction = distance > 1e-5f ? apart / distance : Vector3::Right();
            const float overlap = room - distance;
            const float share = a.walking && b.walking ? 0.5f : 1.0f;
            if (a.walking) {
                a.agent->Shift(direction * -(overlap * share));
                a.at = a.agent->transform().position();
            }
            if (b.walking) {
                b.agent->Shift(direction * (overlap * share));
                b.at = b.agent->transform().position();
            }
        }
    }
}

}  // namespace engine
