/*
 * Answers two questions about an animator, both false for a null one: whether a layer is in or
 * entering a tagged state, and whether its controller declares a parameter.
 */
#include "platform/controller/ControllerTags.h"

#include "platform/animation/Animator.h"

namespace engine {

bool InTaggedState(const Animator* animator, std::string_view tag) {
    if (!animator || !animator->isActiveAndEnabled()) return false;
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        if (animator->GetCurrentAnimatorStateInfo(layer).IsTag(tag)) return true;
        // During a transition the tag already counts while its state is only the one being
        // entered.
        if (animator->GetNextAnimatorStateInfo(layer).IsTag(tag)) return true;
    }
    return false;
}

}  // namespace engine

namespace engine {

bool HasParameter(const Animator* animator, std::string_view name) {
    if (!animator || !animator->runtimeAnimatorController()) return false;
    for (const AnimatorParameter& p : animator->runtimeAnimatorController()->parameters)
        if (p.name == name) return true;
    return false;
}

}  // namespace engine
