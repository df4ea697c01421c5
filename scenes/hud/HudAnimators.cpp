// The HUD's animators over named states: pulsing hints, glows, flashes and the tutorial's pointer animations.
#include "platform/animation/Animator.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

// Builds a one-layer controller in code and hands it to a new animator on the object. The order of
// `states` matters: the first one listed is the resting state that the one-shot states fall back
// to.
engine::Animator* AddAnimator(engine::GameObject& object, std::string name,
                              std::initializer_list<std::pair<const char*, bool>> states,
                              std::initializer_list<const char*> triggers) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = std::move(name);
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    const char* first = states.size() > 0 ? states.begin()->first : "";
    for (const auto& [stateName, loop] : states) {
        engine::AnimatorState state;
        state.name = stateName;
        state.loop = loop;
        state.length = 0.5f;
        layer.states.push_back(state);
        // Only a one-shot state that isn't first gets a way back. With Idle (looping) and
        // HealthBarDamageAnim (not looping), the one transition made is HealthBarDamageAnim to
        // Idle; a lone FadeOutCanvasGroup gets none.
        if (loop || state.name == first) continue;
        engine::AnimatorTransition back;
        back.from = stateName;
        back.to = first;
        back.hasExitTime = true;
        // No blend: the return to the first state is a cut.
        back.duration = 0;
        layer.transitions.push_back(back);
    }
    controller->layers.push_back(std::move(layer));
    for (const char* trigger : triggers) {
        engine::AnimatorParameter parameter;
        parameter.name = trigger;
        parameter.type = engine::AnimatorParameterType::Trigger;
        controller->parameters.push_back(parameter);
    }
    auto* animator = object.AddComponent<engine::Animator>();
    // Unscaled time keeps the HUD's animations running while the game's time scale is zero.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(std::move(controller));
    return animator;
}

}  // namespace hud_parts
