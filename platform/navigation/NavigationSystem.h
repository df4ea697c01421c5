#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/physics/ComponentRegistry.h"

class dtObstacleAvoidanceQuery;

namespace engine {

// The navigation of one engine: the mesh of the loaded scenes and the agents that walk it.
//
// The mesh is baked from the static geometry of every loaded scene when a scene has been built (so before its
// first frame), and again after an additive load or an unload changes that geometry; an unchanged geometry keeps
// the mesh it has. Agents are moved in the animation step (frame step 8), by scaled time, in three passes: each
// agent, in creation order, finds where its corridor leads; each one that would touch another within a second
// picks its velocity with Detour's obstacle avoidance (the sampling of Detour's crowd: candidate velocities
// scored against its neighbours and the mesh's edges round it, biased to one side so that agents meeting head
// on pass; fewer candidates while its neighbours are still far), every velocity chosen from where all agents
// stood; then all move, and two that still overlap are pushed apart along the mesh, a standing agent never
// being pushed. Detour's crowd itself is not used: it owns its agents' positions, and moves made by others (root
// motion, leaps) must stay.
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    void Animate() override;
    void SceneBuilt(Scene&) override { Bake(); }
    void SceneUnloaded(Scene&) override { m_stale = true; }

    void Add(NavMeshAgent& a) { m_agents.Add(&a); }
    void Remove(NavMeshAgent& a) { m_agents.Remove(&a); }
    std::size_t agentCount() const { return m_agents.size(); }

    // Bakes the mesh of the loaded scenes now (a level that moved its static geometry asks for it).
    void Bake();
    // The mesh, baked first when the scenes changed since; null where the scenes have no static geometry.
    const NavMesh* mesh();
    // Grows by one each time the mesh changes, so agents know their corridors are gone.
    std::uint64_t meshVersion() const { return m_version; }

    const NavMeshSettings& settings() const { return m_settings; }
    // New settings take effect with the next bake, which they ask for.
    void SetSettings(const NavMeshSettings& settings);

    // The point of the mesh nearest to `point` within the search extents; false without a mesh or a point
    // within reach.
    bool SamplePosition(const Vector3& point, Vector3* onMesh);

private:
    // What the step reads of each agent, side by side, so that the neighbour searches stay in one array.
    struct Body {
        NavMeshAgent* agent;
        Vector3 at;
        float radius;
        Vector3 current;   // the velocity of the step before
        Vector3 desired;   // the velocity along its corridor
        bool walking;
        Vector3 velocity;  // the velocity chosen
    };
    // The velocity of a walking agent among its neighbours.
    Vector3 Avoid(std::size_t index);
    void Separate();

    ComponentRegistry<NavMeshAgent> m_agents;
    NavMeshSettings m_settings;
    std::unique_ptr<NavMesh> m_mesh;
    std::uint64_t m_geometry = 0;  // fingerprint of the geometry the mesh was baked from
    std::uint64_t m_version = 0;
    bool m_stale = true;
    std::uint64_t m_steps = 0;  // navigation steps taken

    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> m_avoidance;
    // Scratch of the step.
    std::vector<Body> m_bodies;
    // Where each agent stood as the step began, sorted along x, for finding neighbours in a window of x.
    struct Place {
        float x, z;
        std::size_t body;
    };
    std::vector<Place> m_byX;
    std::vector<std::size_t> m_rank;  // by body: its place in m_byX
};

}  // namespace engine
