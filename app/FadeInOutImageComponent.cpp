/*
 * Start launches one routine that waits out the delay, moves the alpha by a linear step each frame
 * and then destroys what the flags select. The delay and the steps follow the same clock, scaled
 * or unscaled.
 */
#include "app/FadeInOutImageComponent.h"

void FadeInOutImageComponent::Awake() {
    if (!imageToFade) imageToFade = GetComponent<engine::Image>();
}

void FadeInOutImageComponent::Start() { StartRoutine(Fade()); }

float FadeInOutImageComponent::DeltaTime() const {
    return ScaledTime ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}

void FadeInOutImageComponent::SetAlpha(float alpha) {
    if (imageToFade) imageToFade->SetAlpha(alpha);
}

engine::Routine FadeInOutImageComponent::Fade() {
    if (startDelay > 0) {
        if (ScaledTime)
            co_await engine::Seconds(startDelay);
        else
            co_await engine::RealSeconds(startDelay);
    }
    // Written only after the delay; until then the image keeps the alpha it had.
    float a = FadeOut ? 1.f : 0.f;
    SetAlpha(a);
    // A fade time of 0 or less ends at once rather than dividing by it.
    const float fadeTime = FadeTime > 0 ? FadeTime : 0.f;
    for (;;) {
        co_await engine::NextFrame();
        // With a fade time of 2 s and a frame of 0.1 s the step is 0.05. The fallback of 2 leaves
        // the range from either end, so the loop stops on its first pass.
        const float step = fadeTime > 0 ? DeltaTime() / fadeTime : 2.f;
        a += FadeOut ? -step : step;
        if (a < 0 || a > 1) break;
        SetAlpha(a);
    }
    if (DestroyAfter)
        engine::Destroy(DestroyRootParent ? &transform().root().gameObject() : &gameObject());
    else
        engine::Destroy(this);
}
