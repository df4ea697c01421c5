/*
 * Fades a barrier's material in whenever the object is enabled, and out before it is hidden or
 * destroyed. DisableMe and DestroyMe share FadeOut, whose flag reaches Leave and picks the ending.
 */
#include "bosses/DestroyBlockedPath.h"

#include <algorithm>

#include "platform/effects/Effects.h"

void DestroyBlockedPath::OnEnable() { StartRoutine(FadeIn()); }

void DestroyBlockedPath::SetOpacity(float opacity) {
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material().SetFloat(kOpacity, opacity);
}

// f is the scaled time since the fade began, 0 in its first frame.
engine::Routine DestroyBlockedPath::FadeIn() {
    const double begin = engine::Time::time();
    for (double f = 0; f <= totalTime; f = engine::Time::time() - begin) {
        resultTime = std::clamp(float(f) / float(totalTime), 0.f, 1.f) * startTime;
        // The last frame seldom falls exactly on totalTime. With the defaults, 1.98 s gives 0.99,
        // which is raised to 1 so the barrier ends fully opaque.
        if (resultTime > 0.95f) resultTime = 1;
        SetOpacity(resultTime);
        co_await engine::NextFrame();
    }
    resultTime = 0;
}

engine::Routine DestroyBlockedPath::FadeOut(bool destroy) {
    const double begin = engine::Time::time();
    for (double f = 0; f <= totalTime; f = engine::Time::time() - begin) {
        // With the defaults, 0.5 s gives 1 + 0.25 * (0 - 1) = 0.75.
        SetOpacity(startTime + std::clamp(float(f) / float(totalTime), 0.f, 1.f) * (endTime - startTime));
        co_await engine::NextFrame();
    }
    Leave(destroy);
}

void DestroyBlockedPath::Leave(bool destroy) {
    if (destroy) engine::Destroy(&gameObject());
    else gameObject().SetActive(false);
}

void DestroyBlockedPath::DisableMe() {
    gameObject().SetActive(true);
    // Under an inactive parent the object stays inactive and could not run a fade, so it leaves at
    // once.
    if (gameObject().activeInHierarchy()) StartRoutine(FadeOut(false));
    else Leave(false);
}

void DestroyBlockedPath::DestroyMe() {
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy()) StartRoutine(FadeOut(true));
    else Leave(true);
}
