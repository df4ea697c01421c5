#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class dtLocalBoundary;

namespace engine {

class NavigationSystem;

enum class NavMeshPathStatus {
    PathComplete,  // the path ends at the destination
    PathPartial,   // the destination cannot be reached: the path ends at the nearest point that can
    PathInvalid,   // no path
};

// Moves its object over the navigation mesh towards a destination, speeding up at `acceleration` to `speed`,
// slowing down to stop at `stoppingDistance` from the end of its path, and turning its object towards where it
// goes at `angularSpeed` degrees per second. It moves in the animation step (frame step 8, after the frame step
// hooks, so a destination set there is followed in the same frame), by scaled time, in agent creation order.
//
// On a mesh the agent follows a Detour path corridor: the destination is put onto the mesh (the nearest point
// within the navigation settings' search extents), the path runs round walls and through gaps, and an
// unreachable destination gives the path to the nearest point that can be reached. Where the scene has no mesh,
// or the agent stands off it, the agent walks a straight line on the horizontal plane instead, and says so once.
// Either way the object keeps its height (bodies and the floor look after that).
//
// Each step starts from where the object is, so a move made by anything else (root motion, a leap, a teleport) is
// taken over and never undone: the path is found again from there when the move left it. A stopped or disabled
// agent does not move its object at all.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;    // metres per second squared; 0 or less: full speed at once
    float stoppingDistance = 0;
    float radius = 0.5f;       // the room it keeps from other agents on the mesh
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;

    NavMeshAgent();
    ~NavMeshAgent() override;

    // False, with a warning, on an agent that is not enabled on an active object, and on a mesh when the
    // destination is farther from it than the search extents (the path in hand is kept). Callers ask again at
    // every poll, so a refused destination is warned of once per agent and mesh; one within a metre of it (a
    // chased target drifting off the mesh) counts as the same.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Where the agent is going: on a mesh the destination put onto it, else the destination as given.
    Vector3 destination() const { return m_destination; }
    bool hasPath() const { return m_hasPath; }
    bool pathPending() const { return false; }  // paths are found at once
    NavMeshPathStatus pathStatus() const;
    // Whether the agent walks a corridor of a mesh, rather than a straight line.
    bool isOnNavMesh() const { return m_onMesh; }
    // Distance to the end of the path: along the corridor's corners on a mesh, straight on the ground without
    // one; 0 without a path.
    float remainingDistance() const;
    // Where the agent heads next: the next corner of its path, the object's own position without a path.
    Vector3 steeringTarget() const;
    Vector3 velocity() const { return m_velocity; }
    // Puts the object at the position at once; a destination is kept and followed from there. False when the
    // position is farther than the agent's radius from the mesh of a scene that has one.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;
    // One navigation step of deltaTime seconds; the navigation system calls it.
    void Advance(float deltaTime);

private:
    friend class NavigationSystem;
    struct Corridor;

    // A point put onto the mesh, with its polygon.
    struct OnMesh {
        Vector3 point;
        unsigned int polygon = 0;
    };
    // Finds the path from `from` to the destination asked for; `known` is that destination on the mesh where the
    // caller has put it there already.
    void Plan(NavigationSystem& navigation, const Vector3& from, const OnMesh* known = nullptr);
    void WarnRefused(const Vector3& target, std::uint64_t meshVersion);
    void WalkStraight(const char* reason);
    void FindCorners();
    // A step on the mesh in two halves, so that the navigation system can choose the velocity in between:
    // where the agent would go (m_step), then the move at the velocity chosen.
    void Prepare(float deltaTime);
    void Move(const Vector3& velocity, float deltaTime);
    void StepStraight(float deltaTime);
    // The speed it would walk at with `left` metres to its stopping point, braking to stop there.
    float WantedSpeed(float left) const;
    // The speed of this step: the wanted speed, reached at the agent's acceleration.
    float NextSpeed(float left, float deltaTime);
    void Stand();
    void Face(const Vector3& direction, float deltaTime);
    // The mesh's edges within `reach` of the agent.
    const dtLocalBoundary& Walls(float reach);
    // Moves the object by `delta` along the mesh, for the separation of agents.
    void Shift(const Vector3& delta);

    struct Step {
        bool walks = false;  // it walks a corridor this step
        Vector3 desired;     // its velocity along the corridor, as fast as it wants to go
        float speed = 0;     // as fast as it has sped up to
        float left = 0;      // metres to its stopping point
    };
    Step m_step;
    Vector3 m_aside;                 // the velocity the avoidance of other agents last chose
    std::uint64_t m_asideStep = 0;   // and the navigation step it chose it in

    Vector3 m_requested;    // the destination as asked
    Vector3 m_destination;  // the destination as followed
    bool m_hasPath = false;
    bool m_onMesh = false;
    bool m_partial = false;
    bool m_warned = false;
    // The destinations the mesh of m_refusedOn refused, each warned of once; the latest few are kept.
    std::vector<Vector3> m_refused;
    std::uint64_t m_refusedOn = 0;
    std::uint64_t m_meshVersion = 0;  // of the mesh the path was found on
    float m_currentSpeed = 0;
    Vector3 m_velocity;
    std::unique_ptr<Corridor> m_corridor;
};

}  // namespace engine
