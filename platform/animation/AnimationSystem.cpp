/*
 * Steps each registered animator once per call, with the scaled or unscaled delta that its update
 * mode selects.
 */
#include "platform/animation/AnimationSystem.h"

namespace engine {

void AnimationSystem::Animate() {
    const auto& clocks = Engine::Current().clocks();
    m_animators.ForEach([&](Animator& a) {
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? clocks.unscaledDeltaTime : clocks.deltaTime);
    });
}

}  // namespace engine
