/*
 * Drives the pose, the fill image and the effect of a held push. Start sets all three going, and
 * the owner then ends the hold with either Cancel or Release. The two differ in the animator value
 * they leave, 0 or 2, and only Cancel stops and empties the fill. Both drop the effect through
 * RemoveEffect, which does nothing when there is none.
 */
#include "world/StrongPushHold.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Graphic.h"
#include "world/InteractionPrompt.h"
#include "world/LightFade.h"

namespace {

engine::Animator* PlayerAnimator(const InteractionPrompt& prompt) {
    engine::GameObject* player = prompt.player();
    return player ? player->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void StrongPushHold::Start(engine::Component& owner, const InteractionPrompt& prompt, const engine::Vector3& object,
                           const engine::Ref<engine::Image>& fill, const engine::Template& effect) {
    m_fill = owner.StartRoutine(FillHoldImage(fill));
    prompt.TurnPlayerTowards(object);
    m_holding = true;
    if (engine::Animator* animator = PlayerAnimator(prompt)) {
        animator->SetInteger(kCustomActionState, 1);
        animator->CrossFadeInFixedTime(kHoldState, 0.25f);
    }
    if (effect && prompt.player()) m_effect = engine::Instantiate(effect, &prompt.player()->transform());
}

void StrongPushHold::Cancel(engine::Component& owner, const InteractionPrompt& prompt,
                            const engine::Ref<engine::Image>& fill) {
    // Stopped before the image is emptied, or the routine could fill it again on the next frame.
    owner.StopRoutine(m_fill);
    if (fill) fill->SetFillAmount(0);
    m_holding = false;
    if (engine::Animator* animator = PlayerAnimator(prompt)) animator->SetInteger(kCustomActionState, 0);
    RemoveEffect();
}

void StrongPushHold::Release(const InteractionPrompt& prompt) {
    if (engine::Animator* animator = PlayerAnimator(prompt)) animator->SetInteger(kCustomActionState, 2);
    m_holding = false;
    RemoveEffect();
}

// The effect's light outlives it: it is set free and fades by itself, so the glow does not cut off.
void StrongPushHold::RemoveEffect() {
    engine::GameObject* effect = m_effect.get();
    if (!effect) return;
    if (auto* fade = effect->GetComponentInChildren<LightFade>(true)) {
        engine::GameObject& light = fade->gameObject();
        // Detached before the effect is destroyed, since a child would be destroyed along with its
        // parent.
        light.transform().SetParent(nullptr);
        light.SetActive(true);
    }
    engine::Destroy(effect);
    m_effect.reset();
}

// At 1 s the fill is 1.1 * 1 / 2.2 = 0.5, and at 2 s it is 1. The image is checked again after
// each frame's wait, because it can be destroyed in between.
engine::Routine StrongPushHold::FillHoldImage(engine::Ref<engine::Image> image) {
    constexpr double kFillSpan = 2.2;
    for (double t = 0;; t += engine::Time::deltaTime()) {
        if (!image) co_return;
        image->SetFillAmount(float(1.1 * std::clamp(t / kFillSpan, 0.0, 1.0)));
        if (image->fillAmount() >= 1 || t > kFillSpan) co_return;
        co_await engine::NextFrame();
    }
}
