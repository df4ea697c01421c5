#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

// Moves its object in a straight line over the ground towards a destination: on the horizontal plane (the object
// keeps its height; bodies and the floor look after that), speeding up at `acceleration` to `speed`, slowing down
// to stop at `stoppingDistance` from the destination, and turning its object towards where it goes at
// `angularSpeed` degrees per second. It moves in the animation step (frame step 8, after the frame step hooks, so
// a destination set there is followed in the same frame), by scaled time, in agent creation order.
//
// Each step starts from where the object is, so a move made by anything else (root motion, a leap, a teleport) is
// taken over and never undone. A stopped or disabled agent does not move its object at all.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;    // metres per second squared; 0 or less: full speed at once
    float stoppingDistance = 0;
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;

    // False, with a warning, on an agent that is not enabled on an active object.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    Vector3 destination() const { return m_destination; }
    bool hasPath() const { return m_hasPath; }
    bool pathPending() const { return false; }  // paths are straight lines, ready at once
    // Distance on the ground to the destination; 0 without a path.
    float remainingDistance() const;
    // Where the agent heads next: the destination while it has a path, else the object's own position.
    Vector3 steeringTarget() const;
    Vector3 velocity() const { return m_velocity; }
    // Puts the object at the position at once; a destination is kept and followed from there.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;
    // One navigation step of deltaTime seconds; the navigation system calls it.
    void Advance(float deltaTime);

private:
    Vector3 m_destination;
    bool m_hasPath = false;
    float m_currentSpeed = 0;
    Vector3 m_velocity;
};

}  // namespace engine
