#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/ComponentRegistry.h"

namespace engine {

// Steps every enabled animator in the animation step (frame step 8), in creation order.
class AnimationSystem : public EngineSystem {
public:
    void Animate() override;
    void Add(Animator& a) { m_animators.Add(&a); }
    void Remove(Animator& a) { m_animators.Remove(&a); }
    std::size_t animatorCount() const { return m_animators.size(); }

private:
    ComponentRegistry<Animator> m_animators;
};

}  // namespace engine
