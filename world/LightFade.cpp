/*
 * Dims the object's light linearly over `duration` seconds, one step a frame, then destroys the
 * object.
 */
#include "world/LightFade.h"

#include <algorithm>

#include "platform/effects/Effects.h"

void LightFade::OnEnable() { StartRoutine(FadeOut()); }

engine::Routine LightFade::FadeOut() {
    engine::Light* light = GetComponent<engine::Light>();
    const float start = light ? light->intensity : 0;
    // A duration of zero skips the loop and its division, and the object goes at once.
    for (double t = 0; t < duration; t += engine::Time::deltaTime()) {
        // Looked up again each frame, since the light may be removed between frames.
        if (engine::Light* l = GetComponent<engine::Light>()) l->intensity = start * float(1 - t / duration);
        co_await engine::NextFrame();
    }
    engine::Destroy(&gameObject());
}
