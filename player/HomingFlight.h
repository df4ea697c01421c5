#pragma once

#include "platform/core/Engine.h"
#include "platform/math/AnimationCurve.h"

namespace engine {
class NavMeshAgent;
}

// The flight the thrown bomb and the befriender share. The item is a moving root with a child that carries the
// item's behaviour, a navigation agent and a trigger collider: the root goes forward along the child's facing,
// the child bobs on its curve and turns toward the target (straight at it, or along the agent's path while the
// agent is on). A target is the locked enemy at the throw or the first live enemy found ahead, looked for every
// half second while there is none. Each item decides when its target no longer qualifies and what a contact does.
class HomingFlight {
public:
    static constexpr float kSearchRadius = 20;
    static constexpr float kSearchAngle = 60;
    static constexpr double kCheckPeriod = 0.5;
    // Nearer than this the agent lets go and the item turns straight at the target.
    static constexpr float kFinalApproach = 2;
    static constexpr float kGroundRay = 5;
    static constexpr float kGroundClearance = 2;
    static constexpr float kHeightAboveGround = 1;
    static constexpr float kDirectTurn = 3;
    static constexpr float kPathTurn = 2;
    static constexpr float kCurveTimeScale = 1.5f;
    static constexpr float kLockedAim = 1.5f;
    static constexpr float kWolfAim = 0.4f;
    static constexpr float kFoundAim = 1;

    // ---- scene values ----------------------------------------------------------------------------------------
    // The child's height above the root over game time / 1.5.
    engine::AnimationCurve myCurve;
    // Metres per second of the root along the child's facing.
    float forwardSpeed = 3;

    // ---- state -------------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> Player;
    // Height above the target's origin to aim at.
    float CenterPoint = kLockedAim;
    engine::Ref<engine::NavMeshAgent> navMesh;

private:
    // The target's position the agent was last sent to: a path is found again only when the target moves.
    engine::Vector3 m_destination;
    bool m_hasDestination = false;

public:

    // The item's first frame: the agent off, the locked enemy taken as it is (no agent, the aim kept).
    void Begin(engine::Component& item);
    // Without a target, the first live enemy within 20 m and 60 degrees of the player's facing.
    void FindNearbyTargets(engine::Component& item);
    void SetTarget(engine::GameObject& target);
    void LookAtOpponent(engine::Component& item);
    // One frame of flight.
    void Fly(engine::Component& item);

private:
    // The child's height above the root on the curve, now.
    void Bob(engine::Transform& child) const;
};
