#pragma once

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/ComponentRegistry.h"

namespace engine {

// Moves every enabled navigation agent in the animation step (frame step 8), in creation order, by scaled time.
class NavigationSystem : public EngineSystem {
public:
    void Animate() override;
    void Add(NavMeshAgent& a) { m_agents.Add(&a); }
    void Remove(NavMeshAgent& a) { m_agents.Remove(&a); }
    std::size_t agentCount() const { return m_agents.size(); }

private:
    ComponentRegistry<NavMeshAgent> m_agents;
};

}  // namespace engine
