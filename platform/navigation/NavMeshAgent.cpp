#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent.SetDestination: the agent on ", name(), " is not enabled on an active object");
        return false;
    }
    m_destination = target;
    m_hasPath = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_currentSpeed = 0;
    m_velocity = Vector3::Zero();
}

float NavMeshAgent::remainingDistance() const {
    return m_hasPath ? Vector3::PlanarDistance(transform().position(), m_destination) : 0.0f;
}

Vector3 NavMeshAgent::steeringTarget() const { return m_hasPath ? m_destination : transform().position(); }

bool NavMeshAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    m_currentSpeed = 0;
    m_velocity = Vector3::Zero();
    return true;
}

void NavMeshAgent::OnEnable() { Engine::Current().System<NavigationSystem>().Add(*this); }

void NavMeshAgent::OnDisable() {
    m_currentSpeed = 0;
    m_velocity = Vector3::Zero();
    if (auto* system = Engine::Current().FindSystem<NavigationSystem>()) system->Remove(*this);
}

void NavMeshAgent::Advance(float deltaTime) {
    if (!(deltaTime > 0)) return;
    Transform& t = transform();
    const Vector3 position = t.position();
    const Vector3 offset = Flat(m_destination - position);
    const float distance = offset.Magnitude();
    const float left = distance - std::max(stoppingDistance, 0.0f);
    if (isStopped || !m_hasPath || !(left > 0) || !(speed > 0)) {
        m_currentSpeed = 0;
        m_velocity = Vector3::Zero();
        return;
    }
    float wanted = speed;
    if (acceleration > 0) {
        // Braking so as to come to rest at the stopping point: v^2 = 2 a d.
        if (autoBraking) wanted = std::min(wanted, std::sqrt(2 * acceleration * left));
        m_currentSpeed = m_currentSpeed < wanted ? std::min(wanted, m_currentSpeed + acceleration * deltaTime) : wanted;
    } else {
        m_currentSpeed = wanted;
    }
    const float step = std::min(m_currentSpeed * deltaTime, left);
    const Vector3 direction = offset / distance;
    t.SetPosition(position + direction * step);
    m_velocity = direction * (step / deltaTime);
    if (updateRotation && angularSpeed > 0)
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(direction),
                                                angularSpeed * deltaTime));
}

void NavigationSystem::Animate() {
    const float dt = Engine::Current().clocks().deltaTime;
    m_agents.ForEach([&](NavMeshAgent& agent) { agent.Advance(dt); });
}

}  // namespace engine
