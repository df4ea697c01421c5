/*
 * Steers a thrown item at an enemy by turning a child object and pushing its root along the
 * child's forward axis. Begin must run first, since it caches the player and the agent that the
 * other methods read. SetTarget switches the agent on and Fly switches it off again near the
 * target; LookAtOpponent picks its way of turning from that switch. Without a target, Fly still
 * moves the item straight ahead.
 */
#include "player/HomingFlight.h"

#include "enemies/EnemyPreferences.h"
#include "enemies/WolfAI.h"
#include "platform/controller/Health.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"
#include "player/ThrownItems.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kNoDirection = 1e-10f;

}  // namespace

// The item is made at the thrower's feet: the child lifts to its bob height before the first physics step, or its
// body would touch the floor it was thrown over and end the flight where it began.
void HomingFlight::Begin(engine::Component& item) {
    Player = PlayerEvents::Player;
    navMesh = item.GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = navMesh.get()) agent->SetEnabled(false);
    if (AutoLockOn::currentEnemy) Target = AutoLockOn::currentEnemy;
    Bob(item.transform());
}

// Takes the first collider that passes, in the order the overlap returns them, which need not be
// the nearest. A Target already held is not checked here and would be replaced.
void HomingFlight::FindNearbyTargets(engine::Component& item) {
    const engine::GameObject* player = Player.get();
    if (!player) return;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(item.transform().position(), kSearchRadius,
                                                                     1 << engine::Layers::Enemy,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        if (!collider->GetComponent<EnemyPreferences>() || !thrown_items::Alive(*collider)) continue;
        if (!thrown_items::Ahead(*player, collider->transform().position(), kSearchAngle)) continue;
        SetTarget(collider->gameObject());
        return;
    }
}

void HomingFlight::SetTarget(engine::GameObject& target) {
    Target = &target;
    // Forces a new path on the next frame, even if this target stands where the last one did.
    m_hasDestination = false;
    if (engine::NavMeshAgent* agent = navMesh.get()) {
        agent->SetEnabled(true);
        agent->isStopped = false;
    }
    CenterPoint = target.GetComponent<WolfAI>() ? kWolfAim : kFoundAim;
}

void HomingFlight::LookAtOpponent(engine::Component& item) {
    engine::GameObject* target = Target.get();
    if (!target) return;
    engine::Transform& child = item.transform();
    const float dt = engine::Time::deltaTime();
    engine::NavMeshAgent* agent = navMesh.get();
    if (!agent || !agent->enabled()) {
        const Vector3 aim = target->transform().position() - child.position() + Vector3::Up() * CenterPoint;
        // A zero vector gives no direction to look along. The turn covers a share of the remaining
        // angle, 3 * 0.02 = 6% in a 20 ms frame, so it slows as it lines up.
        if (aim.SqrMagnitude() > kNoDirection)
            child.SetRotation(Quaternion::Slerp(child.rotation(), Quaternion::LookRotation(aim), kDirectTurn * dt));
        return;
    }
    const Vector3 goal = target->transform().position();
    if (!m_hasDestination || (goal - m_destination).SqrMagnitude() > kNoDirection) {
        agent->SetDestination(goal);
        m_destination = goal;
        m_hasDestination = true;
    }
    Vector3 along = agent->steeringTarget() - child.position();
    // Dropping the height keeps the item level while it follows the path.
    along.y = 0;
    if (along.SqrMagnitude() >= kNoDirection)
        child.SetRotation(Quaternion::Slerp(child.rotation(), Quaternion::LookRotation(along), kPathTurn * dt));
}

void HomingFlight::Fly(engine::Component& item) {
    engine::Transform& child = item.transform();
    engine::Transform* root = child.parent();
    if (!root) return;
    LookAtOpponent(item);
    // Checked after this frame's turn, so the straight aim begins on the next frame and lasts
    // until SetTarget enables the agent again.
    if (engine::GameObject* target = Target.get())
        if (engine::NavMeshAgent* agent = navMesh.get(); agent && agent->enabled() &&
            Vector3::Distance(child.position(), target->transform().position()) < kFinalApproach) {
            agent->isStopped = true;
            agent->SetEnabled(false);
        }
    // Kept off low ground: a floor within 2 m lifts the root to 1 m above it.
    engine::RaycastHit ground;
    if (engine::Physics::Raycast(root->position(), Vector3::Down(), ground, kGroundRay, 1 << engine::Layers::Default,
                                 engine::QueryTriggerInteraction::Ignore) &&
        ground.distance < kGroundClearance) {
        Vector3 at = root->position();
        // A floor 0.4 m below raises the root by 0.6 m; one 1.6 m below lowers it by 0.6 m.
        at.y = ground.point.y + kHeightAboveGround;
        root->SetPosition(at);
    }
    // The child's pitch counts too: aimed straight at a higher target, the root climbs.
    root->SetPosition(root->position() + child.forward() * (engine::Time::deltaTime() * forwardSpeed));
    Bob(child);
}

void HomingFlight::Bob(engine::Transform& child) const {
    Vector3 local = child.localPosition();
    // At game time 3 s the curve is read at 2.
    local.y = myCurve.Evaluate(float(engine::Time::time()) / kCurveTimeScale);
    child.SetLocalPosition(local);
}
